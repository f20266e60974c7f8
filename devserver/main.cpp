#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>
#include <CLI/CLI.hpp>

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "devserver/Server.h"

int main(int argc, char** argv) {
    CLI::App app{"casino-devserver: the local game server for the casino client"};
    devserver::ServerOptions options;
    options.port = 8787;
    app.add_option("--port", options.port, "TCP port on the host (0 picks a free one)")
        ->check(CLI::Range(0, 65535));
    app.add_option("--host", options.host, "Loopback address to listen on")
        ->check([](const std::string& host) {
            return devserver::IsLoopbackHost(host) ? std::string()
                                                   : "only loopback hosts are allowed";
        });
    app.add_flag("--control", options.control, "Open the /__control/ endpoint");
    std::vector<std::string> forcedSpins;
    app.add_option("--force-spin", forcedSpins,
                   "Queue a spin outcome, as the control endpoint's force-spin body "
                   "(e.g. '{\"game\":\"VLTX\",\"bonus\":true}'); repeatable");
    const auto lifetime = CLI::Range(int64_t(1), int64_t(30) * 24 * 3600);
    std::vector<std::string> forcedDraws;
    app.add_option("--force-draw", forcedDraws,
                   "Queue a keno draw, as the control endpoint's force-draw body "
                   "(e.g. '{\"drawn\":[3,7,...]}'); repeatable");
    app.add_option("--access-ttl", options.accessTtlSeconds, "Access token lifetime in seconds")
        ->check(lifetime);
    app.add_option("--refresh-ttl", options.refreshTtlSeconds, "Refresh token lifetime in seconds")
        ->check(lifetime);
    app.add_option("--session-ttl", options.gameSessionTtlSeconds,
                   "Slot game session lifetime in seconds, renewed by every spin")
        ->check(lifetime);
    app.add_option("--fixed-otp", options.fixedOtp,
                   "Send this one-time code instead of a drawn one (for the demo)");
    app.add_option("--chat-port", options.chatPort,
                   "TCP port of the chat's WebSocket endpoint (0 picks a free one; off unless set)")
        ->check(CLI::Range(0, 65535));
    app.add_option("--tls-cert", options.tlsCertFile,
                   "Serve HTTPS and WSS with this PEM certificate (chain); needs --tls-key")
        ->type_name("FILE")
        ->check(CLI::ExistingFile);
    app.add_option("--tls-key", options.tlsKeyFile, "The PEM private key of --tls-cert")
        ->type_name("FILE")
        ->check(CLI::ExistingFile);
    std::vector<std::string> forcedBonuses;
    app.add_option("--force-bonus", forcedBonuses,
                   "Queue the numbers of a bonus play, as the control endpoint's force-bonus "
                   "body (e.g. '{\"code\":\"VLTX_LOCKER\",\"chances\":0}'); repeatable");
    app.add_flag("--kyc-required", options.kycRequired,
                 "The lobby asks its players to verify their identity before buying or redeeming");
    // Read as text: CLI11 would wrap "-1" into an unsigned seed.
    std::string seed;
    app.add_option("--seed", seed,
                   "Seed of every outcome the server draws; without it one is drawn and printed")
        ->type_name("N");
    std::string pageHandoverFile, playerDataKey, playerDataIv;
    app.add_option("--page-handover", pageHandoverFile,
                   "The hosting page's stand-in: open a demo player session and write its "
                   "enciphered hand-over to FILE (mode 0600)")
        ->type_name("FILE");
    app.add_option("--player-data-key", playerDataKey,
                   "The hand-over cipher's key, 32 characters (else CASINO_PLAYER_DATA_KEY)");
    app.add_option("--player-data-iv", playerDataIv,
                   "The hand-over cipher's IV, 16 characters (else CASINO_PLAYER_DATA_IV)");
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // Exit codes as the client's: 0 for --help, 2 for bad flags.
        return app.exit(e) == 0 ? 0 : 2;
    }

    if (!seed.empty()) {
        uint64_t value = 0;
        auto [end, ec] = std::from_chars(seed.data(), seed.data() + seed.size(), value);
        if (ec != std::errc() || end != seed.data() + seed.size()) {
            std::cerr << "--seed: expected a whole number from 0 to 2^64-1\n";
            return 2;
        }
        options.seed = value;
    }

    // The verification stand-in's keys come from the environment, never a command line that
    // any local user can list.
    if (const char* key = std::getenv("CASINO_KYC_PUBLIC_KEY")) options.kycPublicKey = key;
    if (const char* key = std::getenv("CASINO_KYC_PRIVATE_KEY")) options.kycPrivateKey = key;

    // Block the stop signals before any server thread exists so only sigwait sees them.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    signal(SIGPIPE, SIG_IGN);

    devserver::Server server;
    try {
        server.Start(options);
    } catch (const std::exception& e) {
        std::cerr << e.what() << '\n';
        return 1;
    }
    for (const std::string& forced : forcedSpins) {
        if (std::string problem = server.ForceSpinJson(forced); !problem.empty()) {
            std::cerr << "--force-spin " << forced << ": " << problem << '\n';
            return 2;
        }
    }
    for (const std::string& forced : forcedBonuses) {
        if (std::string problem = server.ForceBonusJson(forced); !problem.empty()) {
            std::cerr << "--force-bonus " << forced << ": " << problem << '\n';
            return 2;
        }
    }
    for (const std::string& forced : forcedDraws) {
        if (std::string problem = server.ForceDrawJson(forced); !problem.empty()) {
            std::cerr << "--force-draw " << forced << ": " << problem << '\n';
            return 2;
        }
    }
    if (!pageHandoverFile.empty()) {
        // From the environment, so the pair need not be on a command line others can list.
        if (playerDataKey.empty())
            if (const char* key = std::getenv("CASINO_PLAYER_DATA_KEY")) playerDataKey = key;
        if (playerDataIv.empty())
            if (const char* iv = std::getenv("CASINO_PLAYER_DATA_IV")) playerDataIv = iv;
        std::string handover;
        try {
            handover = server.PageHandover(playerDataKey, playerDataIv);
        } catch (const std::exception& e) {
            std::cerr << "--page-handover: " << e.what() << '\n';
            return 2;
        }
        const int fd =
            ::open(pageHandoverFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        const bool written =
            fd >= 0 && ::fchmod(fd, 0600) == 0 &&
            ::write(fd, handover.data(), handover.size()) == ssize_t(handover.size());
        if (fd >= 0) ::close(fd);
        if (!written) {
            std::cerr << "--page-handover " << pageHandoverFile << ": cannot be written\n";
            return 1;
        }
    }
    std::cout << "devserver seed " << server.Seed() << std::endl;
    std::cout << "devserver listening on " << server.BaseUrl() << std::endl;
    if (const std::string chat = server.ChatSocketUrl(); !chat.empty())
        std::cout << "chat socket on " << chat << std::endl;

    int received = 0;
    sigwait(&stopSignals, &received);
    server.Stop();
    return 0;
}
