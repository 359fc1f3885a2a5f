/*
 * Runs file dialogs, clipboard access and opening of files on the GUI thread. The dialogs and
 * ShellOpen pass through Ask, which gives the request to an installed answerer or, without one,
 * performs the real action inside a modal loop scope. Clipboard calls bypass Ask and have their
 * own holder count. ScopedShellAnswers swaps the shared answerer and restores the previous one
 * when it ends, so nested scopes must end in reverse order.
 */
#include "platform/shell.h"

#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QFileDialog>
#include <QFileInfo>
#include <QRegularExpression>
#include <QUrl>
#include <atomic>
#include <deque>
#include <mutex>

#include "platform/gui_thread.h"
#include "platform/modal_loops.h"
#include "platform/window_registry.h"

namespace platform {
namespace {

std::mutex g_mutex;
// Guarded by g_mutex. Empty means that the real dialogs are used.
ShellAnswerer g_answerer;
// A count rather than a flag, so holders may overlap: the clipboard opens again only when the last
// one is gone.
std::atomic<int> g_clipboardHolders{0};

// Returns a copy, so the lock is released before the answerer is called.
ShellAnswerer Answerer() {
  std::lock_guard lock(g_mutex);
  return g_answerer;
}

// Climbs from the owner's widget to its top-level window, the parent for the dialog. Without a
// widget the active window serves, which may be null.
QWidget* OwnerWindow(HWND owner) {
  QWidget* w = detail::WidgetOf(owner);
  if (w) w = w->window();
  return w ? w : QApplication::activeWindow();
}

// "*.txt;*.log" -> extension of the first concrete pattern ("txt").
QString ExtensionOfFilter(const QString& filter) {
  // "Logs (*.log *.txt)" gives "log", while "All (*)" has no match and gives an empty string.
  static const QRegularExpression pattern(QStringLiteral("\\*\\.([A-Za-z0-9_]+)"));
  QRegularExpressionMatch m = pattern.match(filter);
  return m.hasMatch() ? m.captured(1) : QString();
}

std::optional<std::string> RunFileDialog(const FileDialogOptions& o, bool save) {
  QFileDialog dialog(OwnerWindow(o.owner), QString::fromStdString(o.title));
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  dialog.setFileMode(save ? QFileDialog::AnyFile : (o.must_exist ? QFileDialog::ExistingFile : QFileDialog::AnyFile));
  if (save && !o.overwrite_prompt) dialog.setOption(QFileDialog::DontConfirmOverwrite);
  const QString filter = QString::fromStdString(QtFilterOf(o.filter));
  if (!filter.isEmpty()) dialog.setNameFilters(filter.split(QStringLiteral(";;")));
  const QString initial = QString::fromStdString(o.initial);
  if (!initial.isEmpty() && !initial.contains('*') && !initial.contains('?')) {
    QFileInfo info(initial);
    // Only an absolute path chooses the folder: "/data/x.txt" starts in /data with x.txt selected,
    // while plain "x.txt" just fills in the name.
    if (info.isAbsolute()) dialog.setDirectory(info.absolutePath());
    dialog.selectFile(info.fileName());
  }
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  QString path = dialog.selectedFiles().front();
  // With the filter "Text (*.txt)" a typed "report" becomes "report.txt"; "report.dat" has a
  // suffix and stays.
  if (save && QFileInfo(path).suffix().isEmpty()) {
    // The selected filter's extension, else a plain default extension.
    QString ext = ExtensionOfFilter(dialog.selectedNameFilter());
    // Stars and dots are removed, so "*.txt", ".txt" and "txt" all give "txt".
    if (ext.isEmpty()) ext = QString::fromStdString(o.default_ext).remove('*').remove('.');
    if (!ext.isEmpty()) path += '.' + ext;
  }
  return path.toStdString();
}

std::optional<std::string> Ask(const ShellRequest& request, const std::function<std::optional<std::string>()>& real) {
  // The lambda borrows request and real by reference, which works because the call waits for its
  // result.
  return RunOnGuiThread([&]() -> std::optional<std::string> {
    // The answerer is checked before the modal scope begins, so an answered request neither enters
    // it nor shows a dialog.
    if (ShellAnswerer answerer = Answerer()) return answerer(request);
    const ScopedModalLoop loop;
    return real();
  });
}

}  // namespace

// Splits the filter at '|' into name and pattern pairs. "Text (*.txt;*.log)|*.txt;*.log|All|*.*||"
// becomes "Text (*.txt *.log);;All (*)".
std::string QtFilterOf(std::string_view windows_filter) {
  const QStringList parts = QString::fromUtf8(windows_filter.data(), static_cast<qsizetype>(windows_filter.size()))
                                .split('|', Qt::KeepEmptyParts);
  QStringList filters;
  // The i + 1 bound drops a last name that has no pattern, and an empty name ends the list, as the
  // closing "||" does.
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
    if (parts[i].isEmpty()) break;
    QString patterns = parts[i + 1];
    patterns.replace(';', ' ');
    patterns.replace(QStringLiteral("*.*"), QStringLiteral("*"));
    QString name = parts[i];
    const qsizetype paren = name.lastIndexOf('(');
    // Cuts the pattern list from the name, since one is added again below. A name that is nothing
    // but parentheses is kept whole.
    if (paren > 0 && name.endsWith(')')) name = name.left(paren).trimmed();
    filters << QStringLiteral("%1 (%2)").arg(name, patterns.trimmed());
  }
  return filters.join(QStringLiteral(";;")).toStdString();
}

std::optional<std::string> GetOpenFileName(const FileDialogOptions& options) {
  return Ask({ShellRequest::OpenFile, options}, [&] { return RunFileDialog(options, false); });
}

std::optional<std::string> GetSaveFileName(const FileDialogOptions& options) {
  return Ask({ShellRequest::SaveFile, options}, [&] { return RunFileDialog(options, true); });
}

std::optional<std::string> BrowseForFolder(HWND owner, std::string_view title, std::string_view initial_folder) {
  FileDialogOptions o;
  o.owner = owner;
  o.title = std::string(title);
  o.initial = std::string(initial_folder);
  return Ask({ShellRequest::Folder, o}, [&]() -> std::optional<std::string> {
    QFileDialog dialog(OwnerWindow(owner), QString::fromStdString(o.title), QString::fromStdString(o.initial));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    std::string path = dialog.selectedFiles().front().toStdString();
    if (path.empty()) return std::nullopt;
    return path;
  });
}

bool SetClipboardText(std::string_view text) {
  if (g_clipboardHolders > 0) return false;
  return RunOnGuiThread([&] {
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (!clipboard) return false;
    clipboard->setText(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
    return true;
  });
}

ScopedHeldClipboard::ScopedHeldClipboard() { ++g_clipboardHolders; }
ScopedHeldClipboard::~ScopedHeldClipboard() { --g_clipboardHolders; }

std::string GetClipboardText() {
  return RunOnGuiThread([] {
    QClipboard* clipboard = QGuiApplication::clipboard();
    return clipboard ? clipboard->text().toStdString() : std::string();
  });
}

bool ShellOpen(const std::string& path) {
  FileDialogOptions o;
  o.initial = path;
  // The returned path only marks success; the caller gets just whether there was one.
  auto result = Ask({ShellRequest::Open, o}, [&]() -> std::optional<std::string> {
    if (QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(path)))) return path;
    return std::nullopt;
  });
  return result.has_value();
}

// Lives on the heap at a fixed address because the installed answerer keeps a pointer to it. Its
// own mutex covers answers and requests, which the GUI thread changes while a test may read them
// from another thread.
struct ScopedShellAnswers::State {
  mutable std::mutex mutex;
  std::deque<std::optional<std::string>> answers;
  std::vector<ShellRequest> requests;
  ShellAnswerer previous;
};

ScopedShellAnswers::ScopedShellAnswers(std::vector<std::optional<std::string>> answers) : state_(new State) {
  state_->answers.assign(answers.begin(), answers.end());
  State* s = state_;
  // Held over both assignments, so saving the old answerer and installing the new one is a single
  // step for other threads.
  std::lock_guard lock(g_mutex);
  s->previous = g_answerer;
  g_answerer = [s](const ShellRequest& r) -> std::optional<std::string> {
    std::lock_guard l(s->mutex);
    s->requests.push_back(r);
    // Once the answers run out, Open succeeds with its own path and the dialogs count as
    // cancelled.
    if (s->answers.empty())
      return r.kind == ShellRequest::Open ? std::optional<std::string>(r.options.initial) : std::nullopt;
    // Answers are used up in order, whatever kind of request comes.
    auto a = s->answers.front();
    s->answers.pop_front();
    return a;
  };
}

ScopedShellAnswers::~ScopedShellAnswers() {
  {
    // The answerer is taken out before state_ is deleted, because it points there.
    std::lock_guard lock(g_mutex);
    g_answerer = state_->previous;
  }
  delete state_;
}

std::vector<ShellRequest> ScopedShellAnswers::Requests() const {
  std::lock_guard lock(state_->mutex);
  return state_->requests;
}

}  // namespace platform
