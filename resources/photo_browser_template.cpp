// Dialog 228: the SD-card photo browser.
#include "resources/service_dialogs.h"
#include "resources/tool_dialogs.h"

namespace resources {

using namespace platform;
using namespace platform::tpl;

// Builds the photo browser once: year, folder and file tree in one column, the picture in the
// other. The picture area is owner-drawn, so the dialog's code has to paint it. The save button
// starts hidden and stays so until that code shows it. Expand is set on the outer row, the picture
// column and the picture area alike, because the area can grow with the resizable window only if
// its containers grow too.
const DialogTemplate& PhotoDialog() {
  static const DialogTemplate dialog =
      Dialog(kPhotoDialog, "Просмотр фотографий с SD-карты",
             {
                 Row({
                         Column({
                             Static("Выберите год и папку для просмотра:"),
                             Row({Edit(kPhotoYearEdit).Width(40),
                                  Combo(kPhotoFolderList, {"CurPic1", "CurPic2", "ReqPic1", "ReqPic2"}).Width(60)}),
                             Button(kPhotoListButton, "Запросить"),
                             Tree(kPhotoTree).Width(130).Height(200).Expand(),
                         }),
                         Column({
                                    Static(kPhotoArea, "")
                                        .Flags(style::OwnerDraw | style::Sunken)
                                        .Width(240)
                                        .Height(180)
                                        .Expand(),
                                    Row({Stretch(), Button(kPhotoSaveButton, "Сохранить").Hidden().Width(60)}),
                                })
                             .Expand(),
                     })
                     .Expand(),
             })
          .Style(dialog_style::Resizable);
  return dialog;
}

}  // namespace resources
