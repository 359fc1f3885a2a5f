#include "platform/modal_loops.h"

#include <QApplication>
#include <QWidget>
#include <atomic>

#include "platform/window_registry.h"

namespace platform {
namespace {

std::atomic<int> g_depth{0};
std::atomic<int> g_peak{0};

}  // namespace

bool ModalWindowAbove(HWND window) {
  const QWidget* top = QApplication::activeModalWidget();
  if (!top) return false;
  const QWidget* own = detail::WidgetOf(window);
  return !own || top != own->window();
}

int ModalLoopDepth() { return g_depth; }
int PeakModalLoopDepth() { return g_peak; }
void ResetPeakModalLoopDepth() { g_peak = g_depth.load(); }

ScopedModalLoop::ScopedModalLoop() {
  const int depth = ++g_depth;
  int peak = g_peak;
  while (depth > peak && !g_peak.compare_exchange_weak(peak, depth)) {
  }
}

ScopedModalLoop::~ScopedModalLoop() { --g_depth; }

}  // namespace platform
