// The width bound of long combo lists against Qt's own measure of each text.
#include <QFont>
#include <QFontMetrics>
#include <QStringList>

#include "gui_test.h"
#include "platform/codepage.h"
#include "platform/combo_items.h"
#include "platform/combo_widget.h"
#include "platform/text_width_bound.h"

namespace {

using platform::detail::ComboWidget;
using platform::detail::TextWidthBound;

// Names as provider files hold them: Latin, Cyrillic, digits, the code
// page's punctuation, and pairs fonts kern or join.
const QStringList kTexts = {
    QStringLiteral("Provider 1234"),
    QStringLiteral("Провайдер №5 «Ёлка»"),
    QStringLiteral("AVAVA To. Ty, Yo! WAVE"),
    QStringLiteral("office ffi fl ff"),
    QStringLiteral("„Кавычки“ — тире… ‰ € ™"),
    QStringLiteral("jjj fff /// ((("),
    QStringLiteral("10.0.255.1:20200"),
    QStringLiteral("ЖЖЖ ЩЩЩ ШШШ ююю"),
    QStringLiteral(" "),
    QString(),
};

QFont Styled(bool bold, bool italic, int points) {
  QFont font = QApplication::font();
  font.setBold(bold);
  font.setItalic(italic);
  if (points > 0) font.setPointSize(points);
  return font;
}

TEST(TextWidthBound, NeverShortOfQtsMeasureAndOnlyAFewPixelsOver) {
  platform::EnsureApplication();
  for (const QFont& font : {Styled(false, false, 0), Styled(true, false, 0), Styled(false, true, 0),
                            Styled(true, true, 14), Styled(false, false, 7)}) {
    SCOPED_TRACE(font.key().toStdString());
    TextWidthBound bound(font);
    const QFontMetrics fm(font);
    for (const QString& text : kTexts) {
      SCOPED_TRACE(text.toStdString());
      const int exact = fm.boundingRect(text).width();
      const int upper = bound.Of(text);
      EXPECT_GE(upper, exact);
      EXPECT_LE(upper, exact + 2 * fm.averageCharWidth() + 2);
    }
  }
}

TEST(TextWidthBound, TextsThatShapingMayWidenAreMeasuredExactly) {
  platform::EnsureApplication();
  const QFont font = QApplication::font();
  TextWidthBound bound(font);
  const QFontMetrics fm(font);
  for (const QString& text : {QStringLiteral("e\u0301e\u0301"), QStringLiteral("\u0645\u0631\u062d\u0628\u0627"),
                              QStringLiteral("a\U0001F600b"), QStringLiteral("\u0928\u092e\u0938\u094d\u0924\u0947")}) {
    SCOPED_TRACE(text.toStdString());
    EXPECT_EQ(bound.Of(text), fm.boundingRect(text).width());
  }
}

// Windows-1251 bytes give what their text gives: every byte alone, and the
// texts above.
TEST(TextWidthBound, BytesOfTheCodePageGiveTheBoundOfTheirText) {
  platform::EnsureApplication();
  TextWidthBound bound(QApplication::font());
  for (int byte = 1; byte < 256; ++byte) {
    const std::string bytes(1, static_cast<char>(byte));
    QString text(QChar(platform::Cp1251ToUtf16(static_cast<unsigned char>(byte))));
    EXPECT_EQ(bound.OfCp1251(bytes), bound.Of(text)) << byte;
  }
  for (const QString& text : kTexts) {
    SCOPED_TRACE(text.toStdString());
    EXPECT_EQ(bound.OfCp1251(platform::Utf8ToCp1251(text.toStdString())), bound.Of(text));
  }
}

// A list past the measured length is as wide as its widest item needs: at
// least the hint of a combo of that item alone, a few pixels more at most.
TEST(TextWidthBound, ALongComboIsWideEnoughForItsWidestItem) {
  platform::EnsureApplication();
  const QString widest = QStringLiteral("Провайдер с самым длинным именем в списке");
  QStringList items;
  for (int i = 0; i < ComboWidget::kMeasuredItems + 100; ++i) items << QStringLiteral("Provider %1").arg(i);
  items.insert(ComboWidget::kMeasuredItems / 2, widest);
  ComboWidget longList(nullptr), alone(nullptr);
  longList.AppendItems(items);
  alone.AppendItems({widest});
  EXPECT_GE(longList.sizeHint().width(), alone.sizeHint().width());
  EXPECT_LE(longList.sizeHint().width(), alone.sizeHint().width() + 2 * longList.fontMetrics().averageCharWidth() + 2);
  EXPECT_EQ(longList.minimumSizeHint(), longList.sizeHint());
}

}  // namespace
