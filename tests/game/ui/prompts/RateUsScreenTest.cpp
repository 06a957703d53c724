// The rating prompt as shipped: what the stars light, what submit reports and opens, and that
// closing reports nothing and leaves the next show idle.

#include "tests/game/ui/prompts/PromptsFixture.h"

#include "game/GameValues.h"
#include "ui/prompts/RateUsScreen.h"
#include "ui/prompts/RateUsStar.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

namespace sightrun::test {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

// Opens the rating prompt with a reason, taps its stars and buttons, and compares what is lit,
// tracked and opened. OpenPrompt has to run first, because it sets the Prompt pointer that TapStar
// and Lit use. Tracked reads the recorded signals, which pile up over a test, so a report from an
// earlier show would still be seen after a later one. The parameterized suite runs one flow over
// several tap orders, and the last test covers closing and showing again.
class RateUsScreenTest : public PromptsFixture {
protected:
    /// The lobby of the first level with the prompt shown over it for `reason`.
    void OpenPrompt(const std::string& reason)
    {
        Hub::ShowRateUs.Fire(reason);
        Step();
        Prompt = Top<RateUsScreen>();
        ASSERT_NE(Prompt, nullptr);
        ASSERT_EQ(Prompt->Stars().size(), 5u);
    }

    /// A tap on the star of `rating` (1 to 5).
    void TapStar(int rating) { TapButton(Prompt->Stars().at(static_cast<std::size_t>(rating - 1))->Button()); }

    /// Which stars are lit, lowest first.
    std::vector<bool> Lit() const
    {
        std::vector<bool> lit;
        for (const eng::Ref<RateUsStar>& star : Prompt->Stars()) {
            // A null star reference counts as unlit, so a missing star fails the comparison
            // instead of crashing the test.
            lit.push_back(star && star->IsLit());
        }
        return lit;
    }

    // Payloads come as text with the reason first and the rating second, such as ["by_user",3].
    std::vector<std::string> Tracked() const
    {
        std::vector<std::string> payloads;
        for (const TracedSignal& fire : Trace.Of("TrackRateUs")) {
            payloads.push_back(fire.Payload);
        }
        return payloads;
    }

    RateUsScreen* Prompt = nullptr;
};

// Rating is stated apart from Taps because only the last tap counts: taps 5 then 2 submit 2 and do
// not open the store.
struct SelectionCase {
    const char* Name;
    std::vector<int> Taps; ///< star ratings tapped, in order
    int Rating;            ///< the rating submitted: stars 1 to Rating lit
    bool OpensStore;
};

class RateUsSelectionTest : public RateUsScreenTest, public ::testing::WithParamInterface<SelectionCase> {};

TEST_P(RateUsSelectionTest, TheLastTappedStarDecidesTheLightsTheRatingAndTheStorePage)
{
    const SelectionCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(StartGame());
    ASSERT_NO_FATAL_FAILURE(OpenPrompt("by_user"));
    EXPECT_FALSE(Prompt->SubmitButton()->IsInteractable()) << "submit is locked until a star is tapped";
    EXPECT_THAT(Lit(), ElementsAre(false, false, false, false, false));

    for (int rating : c.Taps) {
        TapStar(rating);
    }
    // A rating of 2 gives true, true, false, false, false, so after the taps 5 then 2 the upper
    // three stars must have gone dark again.
    std::vector<bool> expected(5, false);
    std::fill_n(expected.begin(), c.Rating, true);
    EXPECT_THAT(Lit(), ElementsAreArray(expected));
    ASSERT_TRUE(Prompt->SubmitButton()->IsInteractable());

    TapButton(Prompt->SubmitButton());
    EXPECT_THAT(Tracked(), ElementsAre("[\"by_user\"," + std::to_string(c.Rating) + "]"));
    if (c.OpensStore) {
        EXPECT_THAT(Platform.OpenedUrls(), ElementsAre("market://details?id=com.sightrun.game"));
    } else {
        EXPECT_THAT(Platform.OpenedUrls(), IsEmpty());
    }
    // Only the submit that opens the store marks the rating as performed; ratings of 2 and 3 are
    // reported but leave the flag unset.
    EXPECT_EQ(GameValues::RateUsPerformed(), c.OpensStore);
    EXPECT_EQ(TopType(), EScreenType::MainMenuScreen) << "submitting closes the prompt";
    // Prompt is still read after the close, so this relies on the screen being switched off and
    // not destroyed.
    EXPECT_FALSE(Prompt->Owner().ActiveSelf());
    EXPECT_TRUE(Errors.empty()) << Errors.front();
}

// The lambda turns Name into the test's suffix, so each name must be unique and made of letters
// and digits, as googletest requires.
INSTANTIATE_TEST_SUITE_P(Selections, RateUsSelectionTest,
                         ::testing::Values(SelectionCase{"ThirdStar", {3}, 3, false},
                                           SelectionCase{"FifthStar", {5}, 5, true},
                                           SelectionCase{"FifthThenSecond", {5, 2}, 2, false}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(RateUsScreenTest, ClosingReportsNothingAndTheNextShowStartsIdleWithItsOwnReason)
{
    ASSERT_NO_FATAL_FAILURE(StartGame());
    ASSERT_NO_FATAL_FAILURE(OpenPrompt("periodic"));
    // Four stars are tapped but never submitted, so this show leaves a selection behind that the
    // next one has to drop.
    TapStar(4);
    TapButton(Prompt->CloseButton());
    EXPECT_THAT(Tracked(), IsEmpty());
    EXPECT_THAT(Platform.OpenedUrls(), IsEmpty());
    EXPECT_FALSE(GameValues::RateUsPerformed());
    EXPECT_EQ(TopType(), EScreenType::MainMenuScreen);

    ASSERT_NO_FATAL_FAILURE(OpenPrompt("by_user"));
    EXPECT_THAT(Lit(), ElementsAre(false, false, false, false, false));
    EXPECT_FALSE(Prompt->SubmitButton()->IsInteractable()) << "the last show's star does not unlock submit";
    Prompt->SubmitRateUs(); // even asked directly, nothing is rated without a star of this show
    EXPECT_THAT(Tracked(), IsEmpty());
    EXPECT_EQ(TopType(), EScreenType::RateUsScreen);

    TapStar(1);
    TapButton(Prompt->SubmitButton());
    // Exactly one entry is expected for the whole test: neither the first show's reason and four
    // stars nor the direct submit may appear next to it.
    EXPECT_THAT(Tracked(), ElementsAre("[\"by_user\",1]"));
    EXPECT_TRUE(Errors.empty()) << Errors.front();
}

} // namespace
} // namespace sightrun::test
