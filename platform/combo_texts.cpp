#include "platform/combo_texts.h"

#include <QStringList>

#include "platform/codepage.h"
#include "platform/control_access.h"
#include "platform/control_widgets.h"

namespace platform {

struct ComboTexts::Held {
  QStringList list;
};

ComboTexts::ComboTexts() : held_(std::make_shared<const Held>()) {}

ComboTexts::ComboTexts(const std::vector<std::string>& utf8Texts) {
  auto held = std::make_shared<Held>();
  held->list.reserve(static_cast<qsizetype>(utf8Texts.size()));
  for (const std::string& text : utf8Texts) held->list.append(detail::ToQString(text));
  held_ = std::move(held);
}

ComboTexts ComboTexts::FromCp1251(const std::vector<std::string_view>& cp1251Texts) {
  auto held = std::make_shared<Held>();
  held->list.reserve(static_cast<qsizetype>(cp1251Texts.size()));
  for (std::string_view text : cp1251Texts) {
    QString converted(static_cast<qsizetype>(text.size()), Qt::Uninitialized);
    QChar* out = converted.data();
    for (char c : text) *out++ = QChar(Cp1251ToUtf16(static_cast<unsigned char>(c)));
    held->list.append(std::move(converted));
  }
  ComboTexts texts;
  texts.held_ = std::move(held);
  return texts;
}

void ComboAppendItems(HWND dialog, std::initializer_list<int> ids, const ComboTexts& texts) {
  for (const int id : ids)
    detail::WithControl<detail::ComboWidget>(dialog, id,
                                             [&](detail::ComboWidget* c) { c->AppendItems(texts.Texts().list); });
}

}  // namespace platform
