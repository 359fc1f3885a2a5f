// Dialog 193: the report viewer of the GSM, WiFi and ST models; dialog 177:
// the oldest model's, with the same ids where it has the same controls.
#pragma once
#include "platform/dialog_template.h"
#include "resources/tool_dialogs.h"

namespace resources {

inline constexpr int kReportList = 1156;
inline constexpr int kReadNewButton = 1163;
inline constexpr int kReadLastButton = 1164;
inline constexpr int kReadLastEdit = 1040;
inline constexpr int kRealTimeCheck = 1162;
inline constexpr int kTimeModeCombo = 1166;
inline constexpr int kOffsetSignButton = 1168;
inline constexpr int kOffsetPicker = 1169;
inline constexpr int kFirstPageButton = 1095;
inline constexpr int kPreviousPageButton = 1096;
inline constexpr int kNextPageButton = 1097;
inline constexpr int kLastPageButton = 1098;
inline constexpr int kPagerText = 1270;
inline constexpr int kShowMapButton = 1056;
inline constexpr int kSaveTextButton = 1041;
inline constexpr int kSaveLxButton = 1042;
inline constexpr int kSaveDolmetButton = 1042;  // dialog 177

// The viewer's caption after a reading that lost the controller.
inline constexpr const char* kReadingFailedCaption = "Ошибка чтения отчетов. Нет связи с контроллером.";

inline constexpr int kReportColumnCount = 24;
extern const char* const kReportColumnHeadings[kReportColumnCount];
extern const int kReportColumnWidths[kReportColumnCount];  // pixels

inline constexpr int kOldestReportColumnCount = 20;
extern const char* const kOldestReportColumnHeadings[kOldestReportColumnCount];

const platform::DialogTemplate& ReportDialog();
const platform::DialogTemplate& OldestReportDialog();

}  // namespace resources
