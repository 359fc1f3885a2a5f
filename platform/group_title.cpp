/*
 * Sets and reads a group box title so that one cleared by code is stored as a single blank, which
 * GroupTitle turns back into an empty string.
 */
#include "platform/group_title.h"

namespace platform::detail {

namespace {
constexpr char kKeepsTitleRow[] = "qvKeepsTitleRow";
constexpr char kBlankTitle[] = " ";
}  // namespace

void SetGroupTitle(QGroupBox* group, const QString& title) {
  // Must come before setTitle, while the old title can still be seen; once set, the mark stays.
  if (!group->title().isEmpty()) group->setProperty(kKeepsTitleRow, true);
  group->setTitle(title.isEmpty() && group->property(kKeepsTitleRow).toBool() ? QString(kBlankTitle) : title);
}

QString GroupTitle(const QGroupBox* group) {
  return group->property(kKeepsTitleRow).toBool() && group->title() == QLatin1String(kBlankTitle) ? QString()
                                                                                                  : group->title();
}

}  // namespace platform::detail
