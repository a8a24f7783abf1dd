// A loopback port that refuses every connection (bound, never listening) or
// takes one and never says a word (listening, never accepting); closed when
// the object goes or at Close().
#pragma once

#include <string>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

class SilentPort
{
public:
    enum class Kind
    {
        Refusing,
        NeverGreeting
    };

    explicit SilentPort(Kind kind)
    {
        socket_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in at{};
        at.sin_family = AF_INET;
        at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof at;
        if (socket_ < 0 || ::bind(socket_, reinterpret_cast<sockaddr*>(&at), sizeof at) != 0 ||
            (kind == Kind::NeverGreeting && ::listen(socket_, 8) != 0) ||
            ::getsockname(socket_, reinterpret_cast<sockaddr*>(&at), &length) != 0)
            return;
        port_ = std::to_string(ntohs(at.sin_port));
    }
    SilentPort(const SilentPort&) = delete;
    SilentPort& operator=(const SilentPort&) = delete;
    ~SilentPort() { Close(); }

    // Its number, empty when no port could be had.
    const std::string& Port() const { return port_; }

    void Close()
    {
        if (socket_ >= 0)
            ::close(socket_);
        socket_ = -1;
    }

private:
    int socket_ = -1;
    std::string port_;
};
