#pragma once
// The services' line to the configuration server for one run of the game (window, headless or
// bot): the real HTTP client is installed while the object lives, and the server switch gets its
// address and time limit. At the end the client is stopped without waiting for a request still
// under way, so a slow server never holds up the exit.
#include <string>

struct CommandLineOptions;

class ServicesHttp {
public:
    static constexpr const char* ADDRESS_VARIABLE = "SPINBRAWL_CONFIG_SERVER";

    /// The address this run asks: --config-server, else $SPINBRAWL_CONFIG_SERVER when set and
    /// not empty, else the settings' default. Empty, with error set, when the environment's is
    /// not an address (the command line's was checked when it was read).
    static std::string ResolveAddress(const CommandLineOptions& options, std::string& error);

    explicit ServicesHttp(const std::string& address);
    ~ServicesHttp();
    ServicesHttp(const ServicesHttp&) = delete;
    ServicesHttp& operator=(const ServicesHttp&) = delete;
};
