// The map page's tiles come from the address the tile setting gives: here a
// tile server of the test's own on 127.0.0.1.
#include <QBuffer>
#include <QImage>
#include <QTcpServer>
#include <QTcpSocket>

#include "map_test_support.h"
#include "platform/controls.h"

namespace map_test {
namespace {

// Answers every GET with one PNG tile and counts the requests.
class LoopbackTileServer {
 public:
  LoopbackTileServer() {
    QImage tile(256, 256, QImage::Format_RGB32);
    tile.fill(QColor(200, 220, 200));
    QBuffer buffer(&png_);
    buffer.open(QIODevice::WriteOnly);
    tile.save(&buffer, "PNG");
    server_.listen(QHostAddress::LocalHost, 0);
    QObject::connect(&server_, &QTcpServer::newConnection, [this] {
      while (QTcpSocket* socket = server_.nextPendingConnection()) {
        QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
          request_ += socket->readAll();
          if (!request_.contains("\r\n\r\n")) return;
          request_.clear();
          ++requests;
          socket->write("HTTP/1.1 200 OK\r\nContent-Type: image/png\r\nConnection: close\r\nContent-Length: " +
                        QByteArray::number(png_.size()) + "\r\n\r\n" + png_);
          socket->disconnectFromHost();
        });
        QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
      }
    });
  }
  std::string TileUrl() const {
    return "http://127.0.0.1:" + std::to_string(server_.serverPort()) + "/{z}/{x}/{y}.png";
  }
  int requests = 0;

 private:
  QTcpServer server_;
  QByteArray png_;
  QByteArray request_;
};

TEST(MapTiles, ATileFromALoopbackServerLoads) {
  LoopbackTileServer server;
  setenv(qv::kMapTilesVariable, server.TileUrl().c_str(), 1);
  ProbedMapDlg map;
  ASSERT_TRUE(map.Create());
  setenv(qv::kMapTilesVariable, "", 1);
  platform::ShowWindow(map.GetSafeHwnd(), platform::SW_SHOW);  // a map without size asks for no tile
  ASSERT_TRUE(map.WaitLoaded());
  EXPECT_EQ(map.State()["tileUrl"].toString().toStdString(), server.TileUrl());
  ASSERT_TRUE(platform::WaitUntil([&] { return server.requests > 0; }, kLoadWaitMs));
  ASSERT_TRUE(platform::WaitUntil([&] { return map.State()["tiles"].toObject()["loaded"].toInt() > 0; }, kLoadWaitMs));
  EXPECT_EQ(map.State()["tiles"].toObject()["errors"].toInt(), 0);
}

}  // namespace
}  // namespace map_test
