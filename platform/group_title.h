#pragma once
#include <QGroupBox>
#include <QString>

namespace platform::detail {

// A group that had a title keeps its title row when code clears the title,
// so that it stays in line with the groups beside it.
void SetGroupTitle(QGroupBox* group, const QString& title);
QString GroupTitle(const QGroupBox* group);

}  // namespace platform::detail
