// Dialog 178: the progress window (no caption of its own: the code sets it).
#include "resources/progress_template.h"

namespace resources {

using namespace platform;
using namespace platform::tpl;

const DialogTemplate& ProgressDialog() {
  static const DialogTemplate dialog =
      Dialog(kProgressDialog, "",
             {
                 Static(kProgressMessage, "").Center().Width(172),
                 Progress(kProgressBar).Width(172),
                 Static(kProgressCounter, "").Center().Width(172),
                 Row({Stretch(), Button(kProgressAbortButton, "Прервать").Default().Width(50), Stretch()}),
             })
          .Size(186, 71);
  return dialog;
}

}  // namespace resources
