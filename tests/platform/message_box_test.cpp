/*
 * Checks message boxes in two ways: answered by a script or function with no window, and as real
 * modal boxes closed by simulated Return presses. An installed answerer takes the requests of all
 * threads on the GUI thread, and scoped answerers put the previous one back when they end. With
 * none installed real boxes open, and the modal loop depth shows how they nest.
 */
#include <QTimer>
#include <boost/thread.hpp>

#include "gui_test.h"
#include "platform/gui_thread.h"
#include "platform/message_box.h"
#include "platform/modal_loops.h"
#include "support/return_presser.h"

using namespace platform;
using platform_test::GuiTest;

namespace {

class MessageBoxTest : public GuiTest {};

TEST_F(MessageBoxTest, TheAnswererRecordsEveryBoxAndAnswersFromItsScript) {
  // One answer for three boxes: the first gets IDNO, the other two their first buttons, IDOK and
  // IDRETRY.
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
    // A box with only an OK button cannot give IDCANCEL itself, so this result proves that the
    // answer came from here.
    return IDCANCEL;
  });
  int result = 0;
  boost::thread worker([&] { result = MessageBox("Ошибка соеденения с СОМ-портом!", MB_OK | MB_ICONERROR); });
  // The worker's box is answered on this thread, so it has to keep serving messages; a bare join
  // would block both.
  EXPECT_TRUE(WaitUntil([&] { return worker.try_join_for(boost::chrono::milliseconds(1)); }, 5000));
  // The answerer refers to locals of this test and must be gone before they are.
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
  // The outer answerer recorded only its own box, and its IDYES was not used up by the inner one.
  EXPECT_EQ(outer.Texts(), std::vector<std::string>{"?"});
}

// Real boxes, answered with Return: while a box is up, the same box asked
// again (on its own stack or by a worker) opens none and waits for none; a
// different one nests once.
TEST_F(MessageBoxTest, TheSameBoxWhileItIsUpOpensNoSecondOneAndADifferentOneNestsOnce) {
  SetMessageBoxAnswerer(nullptr);
  ResetPeakModalLoopDepth();
  const int outside = ModalLoopDepth();
  int again = 0, fromWorker = 0, other = 0, depthInside = 0;
  qv::test::ReturnPresser presser;
  // The timer fires only once an event loop runs, which is the loop of the box opened below, so
  // this body runs while that box is up.
  QTimer::singleShot(0, [&] {
    depthInside = ModalLoopDepth();
    again = MessageBox("Нет связи с контроллером.", MB_OK | MB_ICONERROR);
    boost::thread worker([&] { fromWorker = MessageBox("Нет связи с контроллером.", MB_OK | MB_ICONERROR); });
    // The GUI thread serves nothing during this join. It returns only because the repeated box
    // answers the worker without needing that thread.
    worker.join();
    other = MessageBox("Контроллер не отвечает.", MB_OK | MB_ICONERROR);
  });
  EXPECT_EQ(MessageBox("Нет связи с контроллером.", MB_OK | MB_ICONERROR), IDOK);
  EXPECT_EQ(depthInside, outside + 1);
  EXPECT_EQ(again, IDOK);
  EXPECT_EQ(fromWorker, IDOK);
  EXPECT_EQ(other, IDOK);
  // The first box adds one level and the box with a different text a second.
  EXPECT_EQ(PeakModalLoopDepth(), outside + 2);
  EXPECT_EQ(ModalLoopDepth(), outside);
  EXPECT_GE(presser.Presses(), 2);

  // Once it is closed the same box opens again.
  EXPECT_EQ(MessageBox("Нет связи с контроллером.", MB_YESNO), IDYES);
}

// Types without a Cancel button need another answer for a box closed unchosen: IDNO for yes and
// no, IDABORT for abort, retry and ignore.
TEST(MessageBoxButtons, TheFirstAndTheUnchosenButtonOfEachType) {
  const struct {
    UINT type;
    int first;
    int unchosen;
  } cases[] = {
      {MB_OK | MB_ICONWARNING, IDOK, IDOK}, {MB_OKCANCEL, IDOK, IDCANCEL}, {MB_ABORTRETRYIGNORE, IDABORT, IDABORT},
      {MB_YESNOCANCEL, IDYES, IDCANCEL},    {MB_YESNO, IDYES, IDNO},       {MB_RETRYCANCEL, IDRETRY, IDCANCEL},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FirstButtonOf(c.type), c.first) << c.type;
    EXPECT_EQ(UnchosenButtonOf(c.type), c.unchosen) << c.type;
  }
}

}  // namespace
