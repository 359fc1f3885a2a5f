/*
 * Connects a dialog's web view control to the view made by the web view module, and touches that
 * view only on the GUI thread. CallScript turns a name and its arguments into script text; calls
 * without a result gather in queued_ until their count, their size or a timer sends them through
 * Flush. Navigate and calls with a result flush first, which keeps the order. When the view is
 * destroyed its pointers and the queue are cleared, so later calls find no view.
 */
#include "platform/webview/web_browser.h"

#include <QTimer>
#include <QWidget>

#include "platform/control_widgets.h"
#include "platform/gui_thread.h"
#include "platform/web_view_host.h"
#include "platform/webview/script_json.h"
#include "platform/webview/web_view_module.h"
#include "platform/window_registry.h"

namespace platform {
namespace {

// A ScriptJson goes in as it is, so its text must already be valid JSON. A syntax error would keep
// the whole batch from running, as the try around each call catches only errors at run time.
void AppendJson(std::string& out, const ScriptArg& arg) {
  if (const auto* d = std::get_if<double>(&arg))
    AppendJsonNumber(out, *d);
  else if (const auto* i = std::get_if<int>(&arg))
    AppendJsonInt(out, *i);
  else if (const auto* text = std::get_if<std::string>(&arg))
    AppendJsonText(out, *text);
  else
    out += std::get<ScriptJson>(arg).text;
}

std::string ResultJson(const QVariant& result) {
  return result.isValid() && result.canConvert<QString>() ? result.toString().toStdString() : std::string("null");
}

// How long a call without a result may wait for others, and how many calls
// and bytes go into one script at most.
constexpr int kBatchDelayMs = 10;
constexpr int kBatchCalls = 2000;
constexpr size_t kBatchBytes = size_t{1} << 20;

}  // namespace

// For the name add with the integers 1 and 2 the text ends in ("add",[1,2]).
std::string ScriptCallText(std::string_view name, const ScriptArgs& args) {
  // The page's own function of that name, or nothing; the result as JSON text.
  std::string script =
      "(function(n,a){var f=window[n];if(typeof f!=='function')return null;"
      "var r=f.apply(window,a);return r===undefined?null:JSON.stringify(r);})(";
  AppendJsonText(script, name);
  script += ",[";
  for (size_t i = 0; i < args.size(); ++i) {
    if (i) script += ',';
    AppendJson(script, args[i]);
  }
  script += "])";
  return script;
}

CWebBrowser::~CWebBrowser() {
  // Deleting the view fires the destroyed handler set in Create, which writes to members, so it
  // has to happen here while they still exist.
  RunOnGuiThread([this] {
    delete view_;  // the dialog, and with it the host, goes after this
    view_ = nullptr;
  });
}

bool CWebBrowser::Create(HWND dialog, int id) {
  const bool made = RunOnGuiThread([&] {
    if (view_) return false;
    auto* host = dynamic_cast<detail::WebViewHostWidget*>(detail::WidgetOf(detail::ControlOf(dialog, id)));
    if (!host) return false;
    const detail::MakeWebViewFunction make = detail::WebViewMaker();
    if (!make) return false;
    page_ = make(host, [host](const QString& url, bool ok) {
      // The empty window and id are filled in by SendNotify. The header is the first member, so
      // its address also leads to url and ok.
      NMWEBDOCUMENT note{NMHDR{HWND{}, 0, WBN_DOCUMENTCOMPLETE}, url.toStdString(), ok};
      detail::SendNotify(host, note.hdr);
    });
    view_ = page_->Widget();
    // Runs whether the host or this object destroys the view. The timer is a child of the view and
    // goes with it.
    QObject::connect(view_, &QObject::destroyed, [this] {
      view_ = nullptr;
      page_ = nullptr;
      flushTimer_ = nullptr;
      queued_.clear();
      queuedCalls_ = 0;
    });
    flushTimer_ = new QTimer(view_);
    flushTimer_->setSingleShot(true);
    QObject::connect(flushTimer_, &QTimer::timeout, view_, [this] { Flush(); });
    host->SetView(view_);
    return true;
  });
  return made && SubclassDlgItem(id, dialog);
}

void CWebBrowser::Navigate(const std::string& url) {
  RunOnGuiThread([&] {
    if (!view_) return;
    // Calls meant for the page shown go to it first.
    Flush();
    page_->SetUrl(QString::fromStdString(url));
  });
}

void CWebBrowser::CallScript(std::string_view name, const ScriptArgs& args, ScriptDone done) {
  const std::string script = ScriptCallText(name, args);
  RunOnGuiThread([&] {
    if (!view_) return;
    if (done) {
      Flush();
      page_->RunScript(QString::fromStdString(script), [done](const QVariant& result) { done(ResultJson(result)); });
      return;
    }
    // One failing call does not stop the others of its batch.
    queued_ += "try{";
    queued_ += script;
    queued_ += "}catch(e){}\n";
    // The first queued call starts the timer and later ones do not restart it, so a steady stream
    // of calls still goes out after about 10 ms. The size is checked after appending, so a script
    // can exceed the limit by its last call.
    if (++queuedCalls_ >= kBatchCalls || queued_.size() >= kBatchBytes)
      Flush();
    else if (!flushTimer_->isActive())
      flushTimer_->start(kBatchDelayMs);
  });
}

void CWebBrowser::Flush() {
  if (!view_ || queuedCalls_ == 0) return;
  flushTimer_->stop();
  page_->RunScript(QString::fromStdString(queued_), {});
  queued_.clear();
  queuedCalls_ = 0;
}

std::string CWebBrowser::LocationUrl() const {
  return RunOnGuiThread([this] { return page_ ? page_->Url().toStdString() : std::string(); });
}

CWebBrowser* CWebBrowser::FromHandle(HWND control) {
  return RunOnGuiThread([&] { return dynamic_cast<CWebBrowser*>(detail::WndOf(control)); });
}

}  // namespace platform
