// Scripts of the fake server for the manager's server path: status documents
// built from a list of objects, and answers to controller exchanges.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "fake_server/fake_relay_server.h"

namespace qv::fake {

// One <object> of a status document; empty texts leave their element out.
struct StatusObject {
  std::string id;
  std::string protocol = "Drovik";
  std::string state = "1";
  std::string localTime = "45000.5";
  std::string gpsTime = "45000.5";
  std::string name;
  std::string pass;
  std::string device;
};

std::string StatusDocument(const std::vector<StatusObject>& objects);
StatusObject Controller(int64_t id, int32_t state = 1);

// The document the server answers status requests with; nullopt: no answer.
// Safe to change from the test thread while the server runs.
class StatusFeed {
 public:
  void Set(std::optional<std::string> document);
  void SetObjects(const std::vector<StatusObject>& objects) { Set(StatusDocument(objects)); }
  std::optional<std::string> Get() const;

 private:
  mutable std::mutex mutex_;
  std::optional<std::string> document_ = StatusDocument({});
};

// Answers status requests (devProtocol 32, msgType 3) from the feed.
void ServeStatus(FakeRelayServer& server, std::shared_ptr<StatusFeed> feed);
// Answers controller exchanges (devProtocol 8 requests) with reaction(request).
void ServeExchanges(FakeRelayServer& server, std::function<Reaction(const WireMessage&)> reaction);

bool IsExchange(const WireMessage& m);
bool IsStatusRequest(const WireMessage& m);

}  // namespace qv::fake
