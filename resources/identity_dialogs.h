// Templates of the password, identity, help and about dialogs.
#pragma once
#include "platform/dialog_template.h"

namespace resources {

inline constexpr int kProfileNameDialog = 138;
inline constexpr int kHelpDialog = 148;
inline constexpr int kPassDialog = 151;
inline constexpr int kPassChangeDialog = 154;
inline constexpr int kChangeIdDialog = 174;
inline constexpr int kAboutDialog = 195;

// Control ids of these dialogs.
inline constexpr int kProfileNameEdit = 1025;      // 138
inline constexpr int kHelpIcon = 32500;            // 148
inline constexpr int kHelpText = 1039;             // 148
// gsm_page has an array of the same name. A source file that includes both headers and has a using
// directive for gsm_page must qualify this name, or the lookup is ambiguous.
inline constexpr int kPasswordEdit = 1073;         // 151
// Shares the value 1040 with kNewIdEdit. That works because control ids need to be unique only
// within one dialog, here 154 and 174.
inline constexpr int kCurrentPasswordEdit = 1040;  // 154
inline constexpr int kNewPasswordEdit = 1029;      // 154
inline constexpr int kConfirmPasswordEdit = 1091;  // 154
// The two radio ids are consecutive, 1089 and 1090, so they can be handled as a range.
inline constexpr int kDeletePasswordRadio = 1089;  // 154, first of the group
inline constexpr int kChangePasswordRadio = 1090;  // 154
inline constexpr int kNewIdEdit = 1040;            // 174
inline constexpr int kProgramIcon = 128;           // 195

const platform::DialogTemplate& ProfileNameDialog();
const platform::DialogTemplate& HelpDialog();
const platform::DialogTemplate& PassDialog();
const platform::DialogTemplate& PassChangeDialog();
const platform::DialogTemplate& ChangeIdDialog();
const platform::DialogTemplate& AboutDialog();

}  // namespace resources
