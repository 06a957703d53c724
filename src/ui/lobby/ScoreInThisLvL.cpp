/*
 * Keeps an integer score on a text label and lets other code reach it through static accessors.
 * Awake publishes the label as `Instance`, Start zeroes the score and finds the text, and Update
 * writes the score out each frame.
 */
#include "ui/lobby/ScoreInThisLvL.h"

#include "engine/data/TypeRegistry.h"
#include "engine/ui/Text.h"
#include "utility/StringCache.h"

namespace sightrun {

const eng::AutoRegister ScoreInThisLvL::Registration([] { eng::Register<ScoreInThisLvL>("ScoreInThisLvL"); });

int ScoreInThisLvL::GetValue()
{
    const ScoreInThisLvL* label = Instance.Get();
    return label != nullptr ? label->Value : 0;
}

void ScoreInThisLvL::SetValue(int score)
{
    if (ScoreInThisLvL* label = Instance.Get()) {
        label->Value = score;
    }
}

void ScoreInThisLvL::Awake()
{
    Instance = this;
}

void ScoreInThisLvL::Start()
{
    // A score set between Awake and Start is lost here.
    Value = 0;
    _scoreText = GetComponent<eng::Text>();
}

void ScoreInThisLvL::Update()
{
    if (eng::Text* text = _scoreText.Get()) {
        text->SetText(StringCache::CachedString(Value));
    }
}

} // namespace sightrun
