/*
 * A handle to an immutable block of texts: copying it copies a pointer, and the block lives as
 * long as a handle or a combo holds it.
 */
#include "platform/combo_texts.h"

#include "platform/combo_text_block.h"
#include "platform/control_access.h"
#include "platform/control_widgets.h"

namespace platform {

// An empty block rather than a null pointer; appending it adds no rows.
ComboTexts::ComboTexts() : block_(std::make_shared<const detail::ComboTextBlock>()) {}

ComboTexts::ComboTexts(const std::vector<std::string>& utf8Texts) {
  std::vector<QString> texts;
  texts.reserve(utf8Texts.size());
  for (const std::string& text : utf8Texts) texts.push_back(detail::ToQString(text));
  block_ = std::make_shared<const detail::ComboTextBlock>(std::move(texts));
}

ComboTexts ComboTexts::FromCp1251(const std::vector<std::string_view>& cp1251Texts) {
  ComboTexts texts;
  // The block copies the bytes, so the views need to stay valid only during this call.
  texts.block_ = std::make_shared<const detail::ComboTextBlock>(cp1251Texts);
  return texts;
}

void ComboAppendItems(HWND dialog, std::initializer_list<int> ids, const ComboTexts& texts) {
  for (const int id : ids)
    detail::WithControl<detail::ComboWidget>(dialog, id, [&](detail::ComboWidget* c) { c->AppendItems(texts); });
}

}  // namespace platform
