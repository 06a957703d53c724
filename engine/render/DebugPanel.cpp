/*
 * Runs an ImGui context of its own over the game's GL window. Events enter through `ProcessEvent`,
 * and `Render` then builds and draws one whole ImGui frame from the stored section and window
 * callbacks. Buttons of options tabs only queue their actions in `_presses` while drawing;
 * `RunPresses` carries them out later, outside the frame. ImGui works on a global current context,
 * so each entry point that touches it selects the panel's own first.
 */
#include "engine/render/DebugPanel.h"

#include "engine/platform/SdlPlatform.h"
#include "engine/render/GlApi.h"
#include "engine/render/OptionsTab.h"

#include <SDL.h>
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <imgui.h>

#include <memory>
#include <utility>

namespace eng {
namespace {

/// Draws `tab`; a pressed button's action goes to `presses` and a changed field is written at once.
void DrawOptionsTab(const OptionsTab& tab, std::vector<std::function<void()>>& presses)
{
    // Widget ids must be unique within the window: each tab's widgets live under its name.
    ImGui::PushID(tab.Name.c_str());
    for (const OptionsTab::Group& group : tab.Groups()) {
        ImGui::TextDisabled("%s", group.Category.c_str());
        for (const OptionsMember* member : group.Members) {
            if (member->IntField) {
                const OptionsIntField& field = *member->IntField;
                // A member without a getter shows 0.
                int value = field.Get ? field.Get() : 0;
                ImGui::SetNextItemWidth(140.0f);
                // The last argument is ImGui's fast step, used while Ctrl is held: an increment of
                // 5 steps by 50. `InputInt` puts no limit on typed numbers, so the value is
                // clamped before the setter sees it.
                if (ImGui::InputInt(member->DisplayName.c_str(), &value, field.Increment, field.Increment * 10) &&
                    field.Set) {
                    field.Set(field.Clamp(value));
                }
            } else if (ImGui::Button(member->DisplayName.c_str()) && member->Press) {
                presses.push_back(member->Press);
            }
        }
        ImGui::Spacing();
    }
    ImGui::PopID();
}

} // namespace

// The flags record how far `Create` got, so the destructor shuts down only the backends that
// started.
struct DebugPanel::State {
    ImGuiContext* Context = nullptr;
    bool SdlStarted = false;
    bool GlStarted = false;
};

DebugPanel::DebugPanel() : _state(std::make_unique<State>()) {}

std::unique_ptr<DebugPanel> DebugPanel::Create(SdlPlatform& window, std::string& error)
{
    auto* sdlWindow = static_cast<SDL_Window*>(window.NativeWindow());
    if (sdlWindow == nullptr || SDL_GL_GetCurrentContext() == nullptr) {
        error = "Cannot start the debug panel: the window has no current GL context";
        return nullptr;
    }
    // Owned from here on, so the early return below releases the context and a started SDL backend
    // through the destructor.
    std::unique_ptr<DebugPanel> panel(new DebugPanel());
    State& s = *panel->_state;
    // A context of its own, so panels (and tests) never share ImGui's state.
    s.Context = ImGui::CreateContext();
    ImGui::SetCurrentContext(s.Context);
    ImGuiIO& io = ImGui::GetIO();
    // The panel keeps no files: no window layout or log next to the player's data.
    io.IniFilename = nullptr;
    io.LogFilename = nullptr;
    ImGui::StyleColorsDark();
    s.SdlStarted = ImGui_ImplSDL2_InitForOpenGL(sdlWindow, SDL_GL_GetCurrentContext());
    // The OpenGL backend is tried only after SDL's has started, so testing `GlStarted` alone
    // covers both.
    s.GlStarted = s.SdlStarted && ImGui_ImplOpenGL3_Init(gl::GlslVersion);
    if (!s.GlStarted) {
        error = "Cannot start the debug panel: ImGui's SDL or OpenGL backend failed to start";
        return nullptr;
    }
    return panel;
}

DebugPanel::~DebugPanel()
{
    if (_state->Context == nullptr) {
        return;
    }
    // The backends keep their data in the current context, so it is selected first and destroyed
    // last.
    ImGui::SetCurrentContext(_state->Context);
    if (_state->GlStarted) {
        ImGui_ImplOpenGL3_Shutdown();
    }
    if (_state->SdlStarted) {
        ImGui_ImplSDL2_Shutdown();
    }
    ImGui::DestroyContext(_state->Context);
}

void DebugPanel::AddSection(std::string name, std::function<void()> draw)
{
    _sections.push_back(Section{std::move(name), std::move(draw)});
}

void DebugPanel::AddOptionsTab(OptionsTab tab)
{
    auto shared = std::make_shared<OptionsTab>(std::move(tab));
    std::string name = shared->Name;
    // `std::function` may copy its callable, and the shared pointer lets the copies use one tab.
    // Capturing `this` holds because a panel can be neither copied nor moved.
    AddSection(std::move(name), [this, shared] { DrawOptionsTab(*shared, _presses); });
}

void DebugPanel::RunPresses()
{
    // Taken first: an action may press nothing, but it may add sections or windows.
    std::vector<std::function<void()>> presses;
    // The swap also empties the queue, so each press runs once.
    presses.swap(_presses);
    for (const std::function<void()>& press : presses) {
        press();
    }
}

void DebugPanel::AddWindow(std::function<void()> draw)
{
    _windows.push_back(std::move(draw));
}

bool DebugPanel::ProcessEvent(const void* sdlEvent)
{
    if (sdlEvent == nullptr) {
        return false;
    }
    const SDL_Event& event = *static_cast<const SDL_Event*>(sdlEvent);
    // Key repeats are ignored, or holding F1 would make the panel flicker.
    if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_F1 && event.key.repeat == 0) {
        Toggle();
    }
    ImGui::SetCurrentContext(_state->Context);
    // Keys and buttons reach ImGui even while hidden, so nothing stays held down when it shows.
    ImGui_ImplSDL2_ProcessEvent(&event);
    const bool isMouse = event.type == SDL_MOUSEBUTTONDOWN || event.type == SDL_MOUSEBUTTONUP ||
                         event.type == SDL_MOUSEMOTION || event.type == SDL_MOUSEWHEEL;
    return _visible && isMouse && ImGui::GetIO().WantCaptureMouse;
}

void DebugPanel::Render(IVec2 screen)
{
    if (!_visible) {
        return;
    }
    ImGui::SetCurrentContext(_state->Context);
    // Both backends go before `ImGui::NewFrame`, which needs the display size, time and input they
    // supply.
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    ImGui::NewFrame();
    ImGui::SetNextWindowPos(ImVec2(10.0f, 10.0f), ImGuiCond_FirstUseEver);
    ImGui::SetNextWindowSize(ImVec2(320.0f, 420.0f), ImGuiCond_FirstUseEver);
    if (ImGui::Begin("Debug")) {
        // A callback must not add a section or window while these lists are walked, since growing
        // a vector invalidates the loop. Queued presses spare button actions that limit.
        for (const Section& section : _sections) {
            // A closed header returns false, so its section's callback is skipped.
            if (ImGui::CollapsingHeader(section.Name.c_str(), ImGuiTreeNodeFlags_DefaultOpen) && section.Draw) {
                section.Draw();
            }
        }
    }
    ImGui::End();
    for (const std::function<void()>& window : _windows) {
        if (window) {
            window();
        }
    }
    ImGui::Render();
    glViewport(0, 0, screen.x, screen.y);
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

} // namespace eng
