// What an exchange (QVDRVManager::Execute) asks for besides its commands,
// each by its name: Execute(budget, mask, {.showErrors = true,
// .allowKeyPrompt = true}); {} asks for none of them.
#pragma once

namespace qv {

struct ExchangeOptions {
  // The boxes "Контроллер не отвечает." and the authorisation error (COM
  // path; the server path only logs the three).
  bool showErrors = false;
  // The password dialog when no stored key fits the controller.
  bool allowKeyPrompt = false;
  // After an authorisation, return kExchangeAuthorised instead of repeating
  // the exchange once.
  bool noRetry = false;
};

}  // namespace qv
