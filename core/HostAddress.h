#pragma once
// "HOST:PORT" as a player writes a host's address (a name, an IPv4 address, or an
// IPv6 one in brackets), with a port of 1..65535: the command line's --join, the
// title's join window and the bot all read it so.
#include <cstdint>
#include <string>

bool SplitHostPort(const std::string& text, std::string* host, uint16_t* port);
