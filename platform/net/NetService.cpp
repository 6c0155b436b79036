// The installed network service, and the one that stands in before any is.
#include "platform/Net.h"

namespace {

unsigned long SendNothing(const NetRequest&)
{
    return 0;
}
bool PollNothing(NetReply&)
{
    return false;
}
NetService installed = {SendNothing, PollNothing};

}  // namespace

void UseNet(const NetService& net)
{
    installed = net;
}

const NetService& Net()
{
    return installed;
}
