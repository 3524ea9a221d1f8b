// A small HTTP server on 127.0.0.1 for the download tests: answers every GET with one status
// and body, either at once or in pieces with a pause between them (so that a test sees the
// progress of a transfer and can cancel it), with or without a Content-Length header. It keeps
// the request paths it was asked for; particular paths may have bodies of their own.
#pragma once

#include <gtest/gtest.h>

#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <map>
#include <memory>

namespace fvtest {

class LocalHttpServer {
 public:
  LocalHttpServer() {
    EXPECT_TRUE(server_.listen(QHostAddress::LocalHost));
    QObject::connect(&server_, &QTcpServer::newConnection, &server_, [this] {
      while (QTcpSocket* s = server_.nextPendingConnection()) {
        QObject::connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
        QObject::connect(s, &QTcpSocket::readyRead, s, [this, s] { Answer(s); });
      }
    });
  }
  QString Host() const { return QStringLiteral("http://127.0.0.1:%1").arg(server_.serverPort()); }

  int status = 200;
  QByteArray contentType = "application/octet-stream";
  QByteArray body;
  std::map<QString, QByteArray> pages;  // bodies of particular paths (the query left off)
  bool sendLength = true;  // false: no Content-Length; the end of the connection ends the body
  int pieceSize = 0;       // > 0: the body goes out in pieces of this size ...
  int pauseMs = 20;        // ... with this pause between them
  QStringList paths;

 private:
  void Answer(QTcpSocket* s) {
    request_ += s->readAll();
    if (!request_.contains("\r\n\r\n")) return;
    const QString path = QString::fromLatin1(request_.split(' ').value(1));
    paths << path;
    request_.clear();
    const auto page = pages.find(path.section(QLatin1Char('?'), 0, 0));
    const QByteArray body = page == pages.end() ? this->body : page->second;
    const QByteArray reason = status == 200 ? "OK" : "Not Found";
    QByteArray head = "HTTP/1.1 " + QByteArray::number(status) + " " + reason +
                      "\r\nContent-Type: " + contentType + "\r\n";
    if (sendLength) head += "Content-Length: " + QByteArray::number(body.size()) + "\r\n";
    s->write(head + "Connection: close\r\n\r\n");
    if (pieceSize <= 0) {
      s->write(body);
      s->disconnectFromHost();
      return;
    }
    auto* timer = new QTimer(s);
    QPointer<QTcpSocket> socket(s);
    auto sent = std::make_shared<qsizetype>(0);
    const int pieceSize = this->pieceSize;
    QObject::connect(timer, &QTimer::timeout, s, [body, pieceSize, socket, timer, sent] {
      if (!socket || socket->state() != QAbstractSocket::ConnectedState) return;
      socket->write(body.mid(*sent, pieceSize));
      *sent += pieceSize;
      if (*sent >= body.size()) {
        timer->stop();
        socket->disconnectFromHost();
      }
    });
    timer->start(pauseMs);
  }

  QTcpServer server_;
  QByteArray request_;
};

}  // namespace fvtest
