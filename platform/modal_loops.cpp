/*
 * Keeps a stack of the windows whose modal loops run, beside atomic counters of the depth and its
 * peak. ScopedModalLoop pushes when built and pops when destroyed, so scopes must end in reverse
 * order of their start. ModalWindowAbove compares the top of that stack, then Qt's active modal
 * widget, with the window asked about.
 */
#include "platform/modal_loops.h"

#include <QApplication>
#include <QWidget>
#include <atomic>
#include <vector>

#include "platform/window_registry.h"

namespace platform {
namespace {

std::atomic<int> g_depth{0};
std::atomic<int> g_peak{0};
// The window of each loop running, innermost last (GUI thread).
std::vector<const QWidget*> g_loops;

}  // namespace

bool ModalWindowAbove(HWND window) {
  const QWidget* own = detail::WidgetOf(window);
  if (!own) return QApplication::activeModalWidget() || !g_loops.empty();
  // The innermost loop another window's, shown or already ended.
  if (!g_loops.empty() && g_loops.back() != own->window()) return true;
  const QWidget* top = QApplication::activeModalWidget();
  return top && top != own->window();
}

int ModalLoopDepth() { return g_depth; }
int PeakModalLoopDepth() { return g_peak; }
void ResetPeakModalLoopDepth() { g_peak = g_depth.load(); }

ScopedModalLoop::ScopedModalLoop(const QWidget* window) {
  g_loops.push_back(window ? window->window() : nullptr);
  const int depth = ++g_depth;
  int peak = g_peak;
  // A failed exchange reloads peak, so the test is repeated against the current value.
  while (depth > peak && !g_peak.compare_exchange_weak(peak, depth)) {
  }
}

ScopedModalLoop::~ScopedModalLoop() {
  g_loops.pop_back();
  --g_depth;
}

}  // namespace platform
