// CQuorvelRSetupApp: the application object. It runs the main dialog
// modally and ends the program when the dialog closes.
#pragma once

namespace qv {

class CQuorvelRSetupApp {
 public:
  // Runs the main dialog; false, so the program then ends.
  bool InitInstance();
};

}  // namespace qv
