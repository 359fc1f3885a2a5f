// CWebBrowser: the web view of a dialog's WebView control. It navigates, tells
// its dialog when the top frame has loaded (WM_NOTIFY WBN_DOCUMENTCOMPLETE)
// and calls script functions of the page by name with JSON-encoded
// arguments; a name the page does not define is skipped. Calls without a
// result go to the page in batches (within a few milliseconds, in order), as
// one call each costs the page more than the function itself.
#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/wnd.h"

class QTimer;
class QWidget;

namespace platform {
namespace detail {
class WebViewModuleView;
}

// WM_NOTIFY code from a web view: the top frame finished loading.
inline constexpr int WBN_DOCUMENTCOMPLETE = -2600;

struct NMWEBDOCUMENT {
  NMHDR hdr;
  std::string url;  // the loaded address
  bool ok = false;  // false: the page could not be loaded (an error page)
};

// A JSON text given as it was built (with script_json.h), such as an array.
struct ScriptJson {
  std::string text;
};
// One script argument: a number, a 16-bit or 32-bit integer, a UTF-8 text or
// a JSON value.
using ScriptArg = std::variant<double, int, std::string, ScriptJson>;
using ScriptArgs = std::vector<ScriptArg>;
// The function's result as JSON text; "null" when the name was skipped or
// the result was not a JSON value. Runs on the GUI thread.
using ScriptDone = std::function<void(const std::string& json)>;

class CWebBrowser : public CWnd {
 public:
  CWebBrowser() = default;
  ~CWebBrowser() override;

  // Puts the web view into control id (a WebView control) of dialog and
  // takes over its handle; false when the web engine cannot be loaded. Any
  // thread.
  bool Create(HWND dialog, int id);
  // Loads url (any scheme; local files by QUrl::fromLocalFile). Any thread.
  void Navigate(const std::string& url);
  // Calls window[name](args...) in the page; calls run in order. Any thread;
  // done (optional) gets the result later on the GUI thread.
  void CallScript(std::string_view name, const ScriptArgs& args = {}, ScriptDone done = {});
  // The address of the page shown.
  std::string LocationUrl() const;

  // The browser behind a control handle, or null.
  static CWebBrowser* FromHandle(HWND control);

 private:
  // Sends the queued calls to the page as one script (GUI thread).
  void Flush();

  QWidget* view_ = nullptr;  // the engine's view, loaded with its module
  detail::WebViewModuleView* page_ = nullptr;
  QTimer* flushTimer_ = nullptr;  // a child of the view
  std::string queued_;            // UTF-8
  int queuedCalls_ = 0;
};

// The script text that calls name with args: both JSON-encoded, never
// pasted into the script as code.
std::string ScriptCallText(std::string_view name, const ScriptArgs& args);

}  // namespace platform
