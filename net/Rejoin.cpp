/*
 * Times the joins after a loss: lost at 10 s and polled promptly, Due answers true at 10.25,
 * 10.75, 11.75 and then every second, until Back.
 */
#include "net/Rejoin.h"

#include <algorithm>

namespace net {

void Rejoin::Lost(double now) {
    if (lost_) return;
    lost_ = true;
    lostAt_ = now;
    wait_ = kFirstWait;
    nextTry_ = now + NextWait();
}

double Rejoin::NextWait() {
    const double w = wait_;
    wait_ = std::min(wait_ * 2.0, kLongestWait);
    return w;
}

bool Rejoin::Due(double now) {
    if (!lost_ || now < nextTry_) return false;
    nextTry_ = now + NextWait();
    return true;
}

void Rejoin::Back() {
    lost_ = false;
    wait_ = kFirstWait;
}

} // namespace net
