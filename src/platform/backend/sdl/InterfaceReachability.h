#pragma once
// Whether this machine could reach the internet, judged from its network interfaces: any
// interface that is up and running, not loopback, with an IPv4 or IPv6 address counts as
// a local network. A desktop cannot tell a carrier network apart. Any thread.
#include "platform/core/Application.h"

namespace platform::sdl {

NetworkReachability reachabilityFromInterfaces();

} // namespace platform::sdl
