// The ST events page (dialog 225) and its sub-pages by time (217) and by
// parameter (224): control ids per row.
#pragma once
#include "platform/dialog_template.h"

namespace resources {

// Maps the rows of the ST event pages to control ids. The time page computes its ids from the row
// number, while the parameter page looks them up in a table because its numbering is irregular.
// Both count rows from 0 and share the limit kStEventRows.
inline constexpr int kStTimeEventsPage = 217;
inline constexpr int kStParamEventsPage = 224;
inline constexpr int kStEventsPage = 225;
inline constexpr int kStEventRows = 16;

// Dialog 225.
inline constexpr int kStEventsTab = 1329;

// Dialog 217, row r (0..15).
inline constexpr int StTimeKindCombo(int r) { return 1223 + r; }
// Start and duration pickers alternate, hence the step of 2: row 0 has 1302 and 1303, row 15 has
// 1332 and 1333. The row is not range-checked.
inline constexpr int StTimeStartPicker(int r) { return 1302 + 2 * r; }
inline constexpr int StTimeDurationPicker(int r) { return 1303 + 2 * r; }
inline constexpr int StTimeNameEdit(int r) { return 1040 + r; }

// Dialog 224.
struct StParamEventRowIds {
  // The table below fills these by position and all are int, so reordering them would compile and
  // silently swap controls.
  int param, button, condition, value, hysteresis, name;
};

// No single formula fits: param ids rise by 4 from row 1 (1325, 1329, 1333), but row 0 has 1322
// instead of 1321, which is its condition id.
inline constexpr StParamEventRowIds kStParamEventRowIds[kStEventRows] = {
    {1322, 1056, 1321, 1320, 1323, 1040}, {1325, 1057, 1328, 1327, 1324, 1041}, {1329, 1058, 1332, 1331, 1326, 1042},
    {1333, 1059, 1336, 1335, 1330, 1043}, {1337, 1060, 1340, 1339, 1334, 1044}, {1341, 1061, 1344, 1343, 1338, 1045},
    {1345, 1062, 1348, 1347, 1342, 1046}, {1349, 1063, 1352, 1351, 1346, 1047}, {1353, 1064, 1356, 1355, 1350, 1048},
    {1357, 1065, 1360, 1359, 1354, 1049}, {1361, 1066, 1364, 1363, 1358, 1050}, {1365, 1067, 1368, 1367, 1362, 1051},
    {1369, 1068, 1372, 1371, 1366, 1052}, {1373, 1069, 1376, 1375, 1370, 1053}, {1377, 1070, 1380, 1379, 1374, 1054},
    {1381, 1071, 1384, 1383, 1378, 1055},
};

const platform::DialogTemplate& StTimeEventsDialog();
const platform::DialogTemplate& StParamEventsDialog();
const platform::DialogTemplate& StEventsDialog();

}  // namespace resources
