/*
 * Uses a fake host to check how NetStates turns the answer to checkCon into a connected flag, and
 * what it reports while the host lacks that method.
 */
#include <gtest/gtest.h>

#include "Classes/promo/NetStates.h"
#include "engine/base/AutoreleasePool.h"
#include "tests/support/host/FakeHost.h"

namespace {

TEST(NetStatesTest, FollowsTheHostAndKeepsItsLastValueWithoutIt) {
    kv::FakeHost host("com/brenvaro/games/kestravane/KestravaneAnd");
    host.install();
    NetStates* net = NetStates::create();
    EXPECT_TRUE(net->getisInternetConnected());  // no host method: connected at first

    host.answerInt("checkCon", 0);
    EXPECT_FALSE(net->getisInternetConnected());
    host.leaveOut("checkCon");
    EXPECT_FALSE(net->getisInternetConnected());  // the method went away: last answer stays
    // Zero means disconnected, and a nonzero answer such as 7 means connected.
    host.answerInt("checkCon", 7);
    EXPECT_TRUE(net->getisInternetConnected());
    // Just the queries answered with 0 and 7 count.
    EXPECT_EQ(host.callsOf("checkCon").size(), 2u);

    host.leaveOut("checkCon");
    net->setisInternetConnected(false);
    EXPECT_FALSE(net->getisInternetConnected());
    kv::AutoreleasePool::shared().drain();
}

}  // namespace
