/*
 * Keeps the address as given; constructing the socket connects to nothing.
 */
#include "network/tcpsocket.h"

TcpSocket::TcpSocket(const QString &address, QObject *parent) : QTcpSocket(parent), address(address) {}
