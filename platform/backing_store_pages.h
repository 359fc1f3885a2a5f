// The pages of a window's backing store, mapped in one go before its first
// paint, which writes every one of them: page by page the faults cost
// several times more on some (virtual) machines.
#pragma once

class QWidget;

namespace platform::detail {

// For a shown window on xcb or offscreen, whose backing stores are plain
// memory; elsewhere nothing.
void MapBackingStorePages(QWidget* window);

}  // namespace platform::detail
