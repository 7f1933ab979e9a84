// The scripted desktop: queued answers in order, every call recorded, every surprise an error.
#include <gtest/gtest.h>

#include "tests/support/scripted_desktop.h"

namespace quelt {
namespace {

TEST(ScriptedDesktop, AnswersInTheQueuedOrderAndRecordsEachCall) {
    ScriptedDesktop d;
    // Expectations are queued before the calls they answer. The text and caption given here are
    // compared with what the program passes, while the style is not part of the expectation and is
    // read from the call record below.
    d.ExpectMessageBox(MessageAnswer::Yes, "File has been altered - reload from disk?", "a.txt");
    d.ExpectOpenFile(FileDialogResult{{"/tmp/b.txt"}, 1});
    EXPECT_EQ(d.MessageBox("File has been altered - reload from disk?", "a.txt",
                           MessageStyle::YesNoQuestion),
              MessageAnswer::Yes);
    FileDialogRequest request;
    request.caption = "Select first or both match files ";
    auto result = d.OpenFile(request);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->paths, (std::vector<std::string>{"/tmp/b.txt"}));
    ASSERT_EQ(d.Calls().size(), 2u);
    EXPECT_EQ(d.Calls()[0].style, MessageStyle::YesNoQuestion);
    EXPECT_EQ(d.Calls()[1].request.caption, "Select first or both match files ");
    EXPECT_TRUE(d.Verify());
}

// The name becomes the suffix of the generated test's name, so it must be unique in the list and
// hold just letters, digits and underscores.
struct SurpriseCase {
    const char* name;
    MessageStyle style;
    MessageAnswer safeAnswer;
};

class UnexpectedMessageBox : public ::testing::TestWithParam<SurpriseCase> {};

TEST_P(UnexpectedMessageBox, IsAnErrorAndGetsTheAnswerThatDoesLeast) {
    ScriptedDesktop d;
    std::vector<std::string> reported;
    d.onError = [&](const std::string& e) { reported.push_back(e); };
    EXPECT_EQ(d.MessageBox("text", "caption", GetParam().style), GetParam().safeAnswer);
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_NE(reported[0].find("unexpected message box"), std::string::npos) << reported[0];
    EXPECT_FALSE(d.Verify());
}

INSTANTIATE_TEST_SUITE_P(
    Styles, UnexpectedMessageBox,
    ::testing::Values(
        SurpriseCase{"ok", MessageStyle::Ok, MessageAnswer::Ok},
        SurpriseCase{"question_is_declined", MessageStyle::YesNoQuestion, MessageAnswer::No},
        SurpriseCase{"choice_is_cancelled", MessageStyle::OkCancel, MessageAnswer::Cancel}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ScriptedDesktop, AWindowOfAnotherKindThanQueuedIsAnError) {
    ScriptedDesktop d;
    // The handler is silenced because the test reads Errors() instead, which keeps the messages
    // whatever the handler does with them.
    d.onError = [](const std::string&) {};
    d.ExpectMessageBox(MessageAnswer::Ok);
    // A mismatched call gets an empty result, as if the user had cancelled, and must not use up
    // the queued message box.
    EXPECT_FALSE(d.SaveFile(FileDialogRequest{}));
    EXPECT_EQ(d.Errors().size(), 1u);
    EXPECT_EQ(d.Pending(), 1u) << "the queued answer waits for its own window";
    d.MessageBox("x", "y", MessageStyle::Ok);
    EXPECT_EQ(d.Pending(), 0u);
}

TEST(ScriptedDesktop, AWrongTextOrCaptionIsAnError) {
    ScriptedDesktop d;
    d.onError = [](const std::string&) {};
    d.ExpectMessageBox(MessageAnswer::Ok, "File does not exist", "a.txt");
    // The trailing space is the sole difference from the queued text, so the comparison has to be
    // exact, without trimming.
    d.MessageBox("File does not exist ", "a.txt", MessageStyle::Ok);
    ASSERT_EQ(d.Errors().size(), 1u);
    EXPECT_NE(d.Errors()[0].find("expected \"File does not exist\""), std::string::npos);
}

TEST(ScriptedDesktop, AnswersLeftUnusedAreReportedAtVerifyAndAtTheEnd) {
    // Declared outside the block because the desktop reports leftovers while it is destroyed, and
    // the handler still writes to this vector then.
    std::vector<std::string> reported;
    {
        ScriptedDesktop d;
        d.onError = [&](const std::string& e) { reported.push_back(e); };
        d.ExpectLaunch(true);
        d.ExpectHelp(1);
    }
    // One report for each unused answer, in queue order: the launch first, then the help viewer.
    ASSERT_EQ(reported.size(), 2u);
    EXPECT_NE(reported[0].find("program launch"), std::string::npos);
    EXPECT_NE(reported[1].find("help viewer"), std::string::npos);
}

TEST(ScriptedDesktop, TheColourChooserCanChangeTheCustomColoursEvenWhenCancelled) {
    ScriptedDesktop d;
    std::array<Colour, 16> custom{};
    std::array<Colour, 16> defined{};
    defined[3] = MakeColour(9, 9, 9);
    // The empty optional stands for Cancel. The custom colours travel separately and reach the
    // caller's array all the same, so slot 3 changes although no colour is returned.
    d.ExpectChooseColour(std::nullopt, defined);
    EXPECT_FALSE(d.ChooseColour(MakeColour(1, 1, 1), custom));
    EXPECT_EQ(custom[3], MakeColour(9, 9, 9));
    EXPECT_EQ(d.Calls()[0].colour, MakeColour(1, 1, 1));
    EXPECT_TRUE(d.Verify());
}

TEST(ScriptedDesktop, LaunchAndHelpAreRecordedWithTheirArguments) {
    ScriptedDesktop d;
    d.ExpectLaunch(false);
    d.ExpectHelp(1);
    // The arguments travel as a list, so a path with a space stays one entry instead of being
    // split in two.
    EXPECT_FALSE(d.Launch("editor", {"/tmp/a b.txt", "/tmp/c.txt"}));
    // The 1 returned is the queued answer and the 2 is the context passed in; different numbers
    // show up a mix-up between them.
    EXPECT_EQ(d.Help("/opt/quelt/QUELTWIN.HLP", HelpCommand::Context, 2, {}), 1);
    EXPECT_EQ(d.Calls()[0].arguments, (std::vector<std::string>{"/tmp/a b.txt", "/tmp/c.txt"}));
    EXPECT_EQ(d.Calls()[1].helpCommand, HelpCommand::Context);
    EXPECT_EQ(d.Calls()[1].helpContext, 2u);
    EXPECT_TRUE(d.Verify());
}

}  // namespace
}  // namespace quelt
