// Dialog 197: the report export into the map program's Inbox folder.
#pragma once
#include "platform/dialog_template.h"
#include "resources/tool_dialogs.h"

namespace resources {

inline constexpr int kInboxFolderEdit = 1040;
inline constexpr int kExportStateText = 1206;
inline constexpr int kExportButton = 1207;
inline constexpr int kInboxBrowseButton = 1208;

const platform::DialogTemplate& ExportDialog();

}  // namespace resources
