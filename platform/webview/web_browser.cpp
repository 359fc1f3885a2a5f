#include "platform/webview/web_browser.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonValue>
#include <QTimer>
#include <QWidget>

#include "platform/control_widgets.h"
#include "platform/gui_thread.h"
#include "platform/webview/web_view_module.h"
#include "platform/web_view_host.h"
#include "platform/window_registry.h"

namespace platform {
namespace {

QJsonValue ToJson(const ScriptArg& arg) {
  if (const auto* d = std::get_if<double>(&arg)) return QJsonValue(*d);
  if (const auto* i = std::get_if<int>(&arg)) return QJsonValue(*i);
  return QJsonValue(QString::fromStdString(std::get<std::string>(arg)));
}

// A JSON text of one value (QJsonDocument takes only arrays and objects).
QString JsonText(const QJsonValue& value) {
  const QByteArray array = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
  return QString::fromUtf8(array.mid(1, array.size() - 2));
}

std::string ResultJson(const QVariant& result) {
  return result.isValid() && result.canConvert<QString>() ? result.toString().toStdString() : std::string("null");
}

// How long a call without a result may wait for others, and how many go
// into one script at most.
constexpr int kBatchDelayMs = 10;
constexpr int kBatchCalls = 2000;

}  // namespace

std::string ScriptCallText(std::string_view name, const ScriptArgs& args) {
  QJsonArray array;
  for (const ScriptArg& arg : args) array.append(ToJson(arg));
  const QString name_json = JsonText(QJsonValue(QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()))));
  const QString args_json = QString::fromUtf8(QJsonDocument(array).toJson(QJsonDocument::Compact));
  // The page's own function of that name, or nothing; the result as JSON text.
  const QString script = QStringLiteral(
                             "(function(n,a){var f=window[n];if(typeof f!=='function')return null;"
                             "var r=f.apply(window,a);return r===undefined?null:JSON.stringify(r);})(%1,%2)")
                             .arg(name_json, args_json);
  return script.toStdString();
}

CWebBrowser::~CWebBrowser() {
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
      NMWEBDOCUMENT note{NMHDR{HWND{}, 0, WBN_DOCUMENTCOMPLETE}, url.toStdString(), ok};
      detail::SendNotify(host, note.hdr);
    });
    view_ = page_->Widget();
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
  const QString script = QString::fromStdString(ScriptCallText(name, args));
  RunOnGuiThread([&] {
    if (!view_) return;
    if (done) {
      Flush();
      page_->RunScript(script, [done](const QVariant& result) { done(ResultJson(result)); });
      return;
    }
    // One failing call does not stop the others of its batch.
    queued_ += QStringLiteral("try{") + script + QStringLiteral("}catch(e){}\n");
    if (++queuedCalls_ >= kBatchCalls) Flush();
    else if (!flushTimer_->isActive()) flushTimer_->start(kBatchDelayMs);
  });
}

void CWebBrowser::Flush() {
  if (!view_ || queuedCalls_ == 0) return;
  flushTimer_->stop();
  page_->RunScript(queued_, {});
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
