// Parts that the two "SMS" templates share.
#pragma once
#include <string>
#include <vector>

#include "resources/main_resources.h"
#include "resources/sms_pages.h"

namespace resources::sms_page {

// Assembles the SMS page from nested pieces: SmsPageControls calls ChannelGroup once per channel,
// and that calls EdgeGroup once per input. The channel index, 0 or 1, travels down and picks the
// row in the id tables, so both channels get the same layout with different ids. The input count
// travels down too, which lets pages with different numbers of inputs share the code. Nothing is
// kept between calls; each one returns a fresh list for the caller's template.
inline platform::ControlTemplate EdgeGroup(int channel, int n) {
  using namespace platform::tpl;
  // The caption counts from 1 but the tables from 0: channel 1 with n = 2 gives "IN3", boxes 1041
  // and 1042, and icons 1080 and 1059.
  return Group("IN" + std::to_string(n + 1),
               {
                   Row({Check(kRisingBox[channel][n], ""), Icon(kRisingIcon[channel][n], kIconRisingOff).Notify()}),
                   Row({Check(kFallingBox[channel][n], ""), Icon(kFallingIcon[channel][n], kIconFallingOff).Notify()}),
               });
}

// The channel must be 0 or 1 and inputs at most 5, the size of the id tables; neither is checked
// here. With inputs = 0 the edge row holds nothing but the stretch.
inline platform::ControlTemplate ChannelGroup(int channel, const char* caption, int inputs) {
  using namespace platform::tpl;
  std::vector<platform::ControlTemplate> edges;
  for (int n = 0; n < inputs; ++n) edges.push_back(EdgeGroup(channel, n));
  edges.push_back(Stretch());
  // The interval is entered in units of 5 seconds, so an entry of 3 means 15 seconds. The text
  // beside it starts at "x5 = 0 секунд" and has its own id so that it can be rewritten to follow
  // the entry.
  return Group(
      kChannelGroup[channel], caption,
      {
          Row({Static("Отправлять SMS сообщения на номер +"), Edit(kNumberEdit[channel]).Number().Limit(15).Width(70),
               Stretch()}),
          Row({Static("в"), Combo(kFormatCombo[channel], {"бинарном", "текстовом"}), Static("формате"), Stretch()}),
          Row({Check(kDistanceBox[channel], "не реже, чем каждые "), Edit(kDistanceEdit[channel]).Number().Width(36),
               Static("метров"), Stretch()}),
          Row({Check(kPeriodBox[channel], "не реже, чем каждые "), Edit(kPeriodEdit[channel]).Number().Width(36),
               Static("секунд"), Stretch()}),
          Group("При изменении состояния входов:",
                {
                    Row(edges),
                    Row({Static("и не чаще, чем 1 раз в"), Edit(kIntervalEdit[channel]).Number().Width(24),
                         Static(kIntervalStatic[channel], "x5 = 0 секунд"), Stretch()}),
                }),
      });
}

inline std::vector<platform::ControlTemplate> SmsPageControls(const char* channel2Caption, int inputs) {
  using namespace platform::tpl;
  // GroupStart on the first radio of each set separates the incoming choice from the reply choice.
  // Without the second one, the six radios would act as a single set and picking a reply rule
  // would clear the incoming rule.
  return {
      Row({Static("Номер SMS центра оператора связи: +"), Edit(kCentreEdit).Number().Limit(15).Width(70), Stretch()}),
      Columns({ChannelGroup(0, "Поток 1", inputs), ChannelGroup(1, channel2Caption, inputs)}),
      Columns({
          Group("Обработка входящих SMS",
                {
                    Radio(kIncomingRadio[0], "Запретить обработку входящих SMS").GroupStart(),
                    Radio(kIncomingRadio[1], "Разрешить обработку SMS только с номера..."),
                    Radio(kIncomingRadio[2], "Разрешить обработку всех SMS"),
                }),
          Group("Ответы на входящие SMS",
                {
                    Radio(kReplyRadio[0], "Запретить").GroupStart(),
                    Radio(kReplyRadio[1], "Отвечать на SMS, отправленные только с номера 1"),
                    Radio(kReplyRadio[2], "Отвечать на все SMS"),
                    Check(kReplyToSenderBox, "Направлять ответы на номер отправителя"),
                    Check(kReplyToNumber1Box, "Направлять ответы на номер 1"),
                }),
      }),
      Stretch(),
  };
}

}  // namespace resources::sms_page
