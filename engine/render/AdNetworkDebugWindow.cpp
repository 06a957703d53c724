/*
 * Shows a simulated ad network's state in an ImGui window, rebuilt from the network on each drawn
 * frame. The callback handed to the panel holds the network weakly and locks it for one draw, so
 * it cannot vanish halfway. Whether the window is open is the network's own state: `Draw` asks for
 * it first and reports a click on the close box back at the end.
 */
#include "engine/render/AdNetworkDebugWindow.h"

#include "engine/render/DebugPanel.h"
#include "engine/services/AdNetworkSimulated.h"

#include <imgui.h>

namespace eng {
namespace {

void DrawUnits(const SimulatedAdNetwork& network)
{
    const std::vector<AdUnitSummary> units = network.Units();
    if (units.empty()) {
        ImGui::TextUnformatted("No ad unit asked for yet");
        return;
    }
    // ImGui allows `EndTable` only after a `BeginTable` that returned true, hence the early
    // return.
    if (!ImGui::BeginTable("Units", 4, ImGuiTableFlags_Borders | ImGuiTableFlags_RowBg)) {
        return;
    }
    ImGui::TableSetupColumn("Ad unit");
    ImGui::TableSetupColumn("State");
    ImGui::TableSetupColumn("Loads");
    ImGui::TableSetupColumn("Failures");
    ImGui::TableHeadersRow();
    for (const AdUnitSummary& unit : units) {
        ImGui::TableNextRow();
        ImGui::TableNextColumn();
        ImGui::TextUnformatted(unit.AdUnitId.empty() ? "(none)" : unit.AdUnitId.c_str());
        ImGui::TableNextColumn();
        ImGui::TextUnformatted(unit.State.c_str());
        ImGui::TableNextColumn();
        ImGui::Text("%d", unit.Loads);
        ImGui::TableNextColumn();
        ImGui::Text("%d", unit.Failures);
    }
    ImGui::EndTable();
}

void DrawHistory(const SimulatedAdNetwork& network)
{
    const auto& history = network.History();
    if (history.empty()) {
        ImGui::TextUnformatted("Nothing has happened yet");
        return;
    }
    // Walked from the back, so the entry added last stands on top.
    for (auto entry = history.rbegin(); entry != history.rend(); ++entry) {
        ImGui::Text("%7.1f s  %s", static_cast<double>(entry->AtSeconds), entry->Describe().c_str());
    }
}

void Draw(SimulatedAdNetwork& network)
{
    if (!network.IsMediationDebuggerOpen()) {
        return;
    }
    ImGui::SetNextWindowPos(ImVec2(10.0f, 440.0f), ImGuiCond_FirstUseEver);
    ImGui::SetNextWindowSize(ImVec2(420.0f, 320.0f), ImGuiCond_FirstUseEver);
    // Starts true each frame because the network holds the lasting state; ImGui sets it to false
    // only in the frame the close box is clicked.
    bool open = true;
    if (ImGui::Begin(AdNetworkDebugWindowTitle, &open)) {
        ImGui::Text("Initialised: %s", network.IsInitialized() ? "yes" : "no");
        ImGui::Text("User consent: %s (videos are %s)", network.HasUserConsent() ? "given" : "not given",
                    network.HasUserConsent() ? "personalised" : "not personalised");
        ImGui::Separator();
        DrawUnits(network);
        ImGui::Separator();
        ImGui::TextUnformatted("Last outcomes");
        DrawHistory(network);
    }
    // Unlike `EndTable`, `End` must be called even when `Begin` returned false, as it does for a
    // collapsed window.
    ImGui::End();
    if (!open) {
        network.CloseMediationDebugger();
    }
}

} // namespace

void AddAdNetworkDebugWindow(DebugPanel& panel, const std::shared_ptr<SimulatedAdNetwork>& network)
{
    panel.AddWindow([watched = std::weak_ptr<SimulatedAdNetwork>(network)] {
        if (const std::shared_ptr<SimulatedAdNetwork> network = watched.lock()) {
            Draw(*network);
        }
    });
}

} // namespace eng
