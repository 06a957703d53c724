#include "engine/render/DebugPanel.h"

#include "engine/platform/SdlPlatform.h"

#include <SDL.h>
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <epoxy/gl.h>
#include <imgui.h>

#include <utility>

namespace eng {

struct DebugPanel::State {
    ImGuiContext* context = nullptr;
    bool sdlStarted = false;
    bool glStarted = false;
};

DebugPanel::DebugPanel() : _state(std::make_unique<State>()) {}

std::unique_ptr<DebugPanel> DebugPanel::Create(SdlPlatform& window, std::string& error)
{
    auto* sdlWindow = static_cast<SDL_Window*>(window.NativeWindow());
    if (sdlWindow == nullptr || SDL_GL_GetCurrentContext() == nullptr) {
        error = "Cannot start the debug panel: the window has no current GL context";
        return nullptr;
    }
    std::unique_ptr<DebugPanel> panel(new DebugPanel());
    State& s = *panel->_state;
    // A context of its own, so panels (and tests) never share ImGui's state.
    s.context = ImGui::CreateContext();
    ImGui::SetCurrentContext(s.context);
    ImGuiIO& io = ImGui::GetIO();
    // The panel keeps no files: no window layout or log next to the player's data.
    io.IniFilename = nullptr;
    io.LogFilename = nullptr;
    ImGui::StyleColorsDark();
    s.sdlStarted = ImGui_ImplSDL2_InitForOpenGL(sdlWindow, SDL_GL_GetCurrentContext());
    s.glStarted = s.sdlStarted && ImGui_ImplOpenGL3_Init("#version 330 core");
    if (!s.glStarted) {
        error = "Cannot start the debug panel: ImGui's SDL or OpenGL backend failed to start";
        return nullptr;
    }
    return panel;
}

DebugPanel::~DebugPanel()
{
    if (_state->context == nullptr) {
        return;
    }
    ImGui::SetCurrentContext(_state->context);
    if (_state->glStarted) {
        ImGui_ImplOpenGL3_Shutdown();
    }
    if (_state->sdlStarted) {
        ImGui_ImplSDL2_Shutdown();
    }
    ImGui::DestroyContext(_state->context);
}

void DebugPanel::AddSection(std::string name, std::function<void()> draw)
{
    _sections.push_back(Section{std::move(name), std::move(draw)});
}

bool DebugPanel::ProcessEvent(const void* sdlEvent)
{
    if (sdlEvent == nullptr) {
        return false;
    }
    const SDL_Event& event = *static_cast<const SDL_Event*>(sdlEvent);
    if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_F1 && event.key.repeat == 0) {
        Toggle();
    }
    ImGui::SetCurrentContext(_state->context);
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
    ImGui::SetCurrentContext(_state->context);
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    ImGui::NewFrame();
    ImGui::SetNextWindowPos(ImVec2(10.0f, 10.0f), ImGuiCond_FirstUseEver);
    ImGui::SetNextWindowSize(ImVec2(320.0f, 240.0f), ImGuiCond_FirstUseEver);
    if (ImGui::Begin("Debug")) {
        for (const Section& section : _sections) {
            if (ImGui::CollapsingHeader(section.name.c_str(), ImGuiTreeNodeFlags_DefaultOpen) && section.draw) {
                section.draw();
            }
        }
    }
    ImGui::End();
    ImGui::Render();
    glViewport(0, 0, screen.x, screen.y);
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

} // namespace eng
