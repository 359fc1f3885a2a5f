// Every dialog template, laid out offscreen in the default font: no control
// is narrower than its text (combo items, captions, labels, group titles),
// and no wrapped text is taller than its control.
#include <gtest/gtest.h>

#include <QWidget>

#include "platform/application.h"
#include "platform/dialog.h"
#include "platform/fit_window.h"
#include "platform/window_registry.h"
#include "support/every_template.h"
#include "support/text_fit.h"

namespace {

using namespace platform;

TEST(TemplateFit, EveryControlOfEveryTemplateShowsItsTextWhole) {
  EnsureApplication();
  for (int id : qv::test::EveryTemplateId()) {
    SCOPED_TRACE(id);
    const DialogTemplate* tpl = qv::test::TemplateById(id);
    ASSERT_NE(tpl, nullptr);
    CDialog dialog(*tpl);
    ASSERT_TRUE(dialog.Create());
    QWidget* window = dialog.GetWidget();
    // Controls hidden at first are shown by the dialogs' code: they must fit too.
    for (QWidget* w : window->findChildren<QWidget*>()) {
      const bool control = detail::WidgetOf(detail::HandleOfWidget(w)) == w;
      if (control && w->isHidden() && !w->isWindow()) w->show();
    }
    window->show();
    FitWindowToControls(dialog.GetSafeHwnd());
    for (const std::string& problem : qv::test::TextFitProblems(window))
      ADD_FAILURE() << "dialog " << id << ": " << problem;
  }
}

}  // namespace
