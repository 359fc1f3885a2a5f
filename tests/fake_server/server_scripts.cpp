/*
 * Builds status documents as text and installs the scripts that serve them. A test changes the
 * shared StatusFeed while the server thread reads it, once for each status request, so a new
 * document applies from the next request on. Controller exchanges are told apart by protocol and
 * type and handed to the caller's reaction.
 */
#include "fake_server/server_scripts.h"

#include <utility>

namespace qv::fake {
namespace {

void Child(std::string& out, const char* name, const std::string& text) {
  // The text goes in unescaped, so markup characters in a field reach the document as they are.
  if (text.empty()) return;
  out += "\t\t<";
  out += name;
  out += '>';
  out += text;
  out += "</";
  out += name;
  out += ">\n";
}

}  // namespace

std::string StatusDocument(const std::vector<StatusObject>& objects) {
  std::string out = "<serverStatus>\n\t<mainThread>1</mainThread>\n\t<qvDrvThread>1</qvDrvThread>\n";
  for (const StatusObject& o : objects) {
    out += "\t<object>\n";
    Child(out, "id", o.id);
    Child(out, "name", o.name);
    Child(out, "pass", o.pass);
    Child(out, "protocol", o.protocol);
    Child(out, "device", o.device);
    Child(out, "localTime", o.localTime);
    Child(out, "gpsTime", o.gpsTime);
    Child(out, "state", o.state);
    out += "\t</object>\n";
  }
  out += "</serverStatus>\n";
  return out;
}

StatusObject Controller(int64_t id, int32_t state) {
  StatusObject o;
  o.id = std::to_string(id);
  o.state = std::to_string(state);
  return o;
}

void StatusFeed::Set(std::optional<std::string> document) {
  std::lock_guard<std::mutex> lock(mutex_);
  document_ = std::move(document);
}

std::optional<std::string> StatusFeed::Get() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return document_;
}

// msgType is not looked at, so every exchange code matches.
bool IsExchange(const WireMessage& m) { return m.devProtocol == 8 && m.type == "Type_Quary"; }
bool IsStatusRequest(const WireMessage& m) { return m.Is(32, "Type_Quary", 3); }

void ServeStatus(FakeRelayServer& server, std::shared_ptr<StatusFeed> feed) {
  server.AddScript([feed = std::move(feed)](const WireMessage& m) -> std::optional<Reaction> {
    if (!IsStatusRequest(m)) return std::nullopt;
    const std::optional<std::string> document = feed->Get();
    // Silence, not nullopt: the request counts as handled, so no older script answers it.
    if (!document) return Reaction::Silence();
    return Reaction::Reply(AnswerTo(m, Bytes(*document)));
  });
}

void ServeExchanges(FakeRelayServer& server, std::function<Reaction(const WireMessage&)> reaction) {
  server.On(IsExchange, std::move(reaction));
}

}  // namespace qv::fake
