#include "game/MainConfig.h"

#include "engine/core/Log.h"
#include "engine/data/AssetDatabase.h"
#include "engine/data/Content.h"
#include "engine/data/TypeRegistry.h"
#include "utility/SceneExt.h"

namespace sightrun {

const eng::AutoRegister MainConfig::Registration([] {
    eng::Register<LevelListEntry>("LevelListEntry").Field("asset", &LevelListEntry::Asset);
    eng::Register<MainConfig>("MainConfig").Field("LevelConfigs", &MainConfig::_written);
});

void MainConfig::LoadWrittenEntries() const
{
    std::vector<LevelListEntry> written;
    written.swap(_written);
    for (std::size_t i = 0; i < written.size(); ++i) {
        // The database logs why the file itself cannot be used; this line says what it costs.
        if (std::shared_ptr<LevelConfig> config = eng::AssetDatabase::Load<LevelConfig>(written[i].Asset)) {
            LevelConfigs.push_back(std::move(config));
            continue;
        }
        eng::Log::Error("{}{}: /LevelConfigs/{}: level configuration \"{}\" could not be loaded; the entry is "
                        "skipped and the other levels play",
                        SceneExt::AssetLogName(*this), eng::Content::FileOf(Path()).generic_string(), i,
                        written[i].Asset);
    }
}

int MainConfig::LevelCount() const
{
    if (!_written.empty()) {
        LoadWrittenEntries();
    }
    return static_cast<int>(LevelConfigs.size());
}

std::shared_ptr<LevelConfig> MainConfig::GetLevelConfigFromList(int index) const
{
    if (index < 0 || index >= LevelCount()) {
        return nullptr;
    }
    return LevelConfigs[static_cast<std::size_t>(index)];
}

} // namespace sightrun
