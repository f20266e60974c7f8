#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace devserver {

// One handshake the chat socket saw: the answer it gave (101 when upgraded).
struct ChatSocketAttempt {
    std::string path;  // without the query
    int status = 0;
    bool hadToken = false;
};

// The chat's WebSocket endpoint on loopback: path "/production", the access token as the
// "auth-token" query value. Pushes are text frames to every open socket of a player. Runs
// on a thread of its own; every call is thread-safe.
class ChatSocket {
  public:
    // The player's record id for a valid access token, "" otherwise.
    using Authenticate = std::function<std::string(const std::string& token)>;

    ChatSocket();
    ~ChatSocket();
    ChatSocket(const ChatSocket&) = delete;
    ChatSocket& operator=(const ChatSocket&) = delete;

    // Returns the port; 0 picks a free one. With a PEM certificate and key it speaks WSS.
    // Throws std::runtime_error when it can't bind or the pair can't be used.
    int Start(const std::string& host, int port, Authenticate authenticate,
              const std::string& tlsCertFile = {}, const std::string& tlsKeyFile = {});
    void Stop();
    int Port() const;

    void Push(const std::string& playerKey, const std::string& frame);
    // Frames the next accepted connection gets first, whoever it belongs to.
    void QueueForNext(std::string frame);
    // Every open socket: a closing handshake with this code, or a cut connection.
    void CloseAll(int code, const std::string& reason);
    void DropAll();
    // The next n handshakes are answered with this status.
    void RefuseNext(int n, int status);
    std::vector<ChatSocketAttempt> Attempts() const;
    int OpenCount() const;

  private:
    struct Impl;
    std::shared_ptr<Impl> impl_;
};

}  // namespace devserver
