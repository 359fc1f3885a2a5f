#include <boost/thread.hpp>

#include "gui_test.h"
#include "platform/gui_thread.h"
#include "platform/message_box.h"

using namespace platform;
using platform_test::GuiTest;

namespace {

class MessageBoxTest : public GuiTest {};

TEST_F(MessageBoxTest, TheAnswererRecordsEveryBoxAndAnswersFromItsScript) {
  ScopedMessageBoxAnswers answers({IDNO});
  EXPECT_EQ(MessageBox("Изменения в профиле не сохранены.", MB_YESNOCANCEL | MB_ICONQUESTION), IDNO);
  EXPECT_EQ(MessageBox("Нет связи с контроллером."), IDOK);  // script empty: the first button
  EXPECT_EQ(MessageBox("Повторить?", MB_RETRYCANCEL, "Обновление ПО"), IDRETRY);
  const auto requests = answers.Requests();
  ASSERT_EQ(requests.size(), 3u);
  EXPECT_EQ(requests[0].text, "Изменения в профиле не сохранены.");
  EXPECT_EQ(requests[0].caption, "Quorvel-Setup");
  EXPECT_EQ(requests[0].type, MB_YESNOCANCEL | MB_ICONQUESTION);
  EXPECT_EQ(requests[2].caption, "Обновление ПО");
}

TEST_F(MessageBoxTest, BoxesOfWorkersAreAnsweredOnTheGuiThread) {
  bool on_gui = false;
  SetMessageBoxAnswerer([&](const MessageBoxRequest&) {
    on_gui = IsGuiThread();
    return IDCANCEL;
  });
  int result = 0;
  boost::thread worker([&] { result = MessageBox("Ошибка соеденения с СОМ-портом!", MB_OK | MB_ICONERROR); });
  EXPECT_TRUE(WaitUntil([&] { return worker.try_join_for(boost::chrono::milliseconds(1)); }, 5000));
  SetMessageBoxAnswerer(nullptr);
  EXPECT_TRUE(on_gui);
  EXPECT_EQ(result, IDCANCEL);
}

TEST_F(MessageBoxTest, AnswerersNestAndRestore) {
  ScopedMessageBoxAnswers outer({IDYES});
  {
    ScopedMessageBoxAnswers inner({IDNO});
    EXPECT_EQ(MessageBox("?", MB_YESNO), IDNO);
  }
  EXPECT_EQ(MessageBox("?", MB_YESNO), IDYES);
  EXPECT_EQ(outer.Texts(), std::vector<std::string>{"?"});
}

TEST(MessageBoxButtons, TheFirstButtonOfEachType) {
  EXPECT_EQ(FirstButtonOf(MB_OK | MB_ICONWARNING), IDOK);
  EXPECT_EQ(FirstButtonOf(MB_OKCANCEL), IDOK);
  EXPECT_EQ(FirstButtonOf(MB_ABORTRETRYIGNORE), IDABORT);
  EXPECT_EQ(FirstButtonOf(MB_YESNOCANCEL), IDYES);
  EXPECT_EQ(FirstButtonOf(MB_YESNO), IDYES);
  EXPECT_EQ(FirstButtonOf(MB_RETRYCANCEL), IDRETRY);
}

}  // namespace
