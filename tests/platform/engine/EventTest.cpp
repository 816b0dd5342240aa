/*
 * Exercises an event whose handlers stay subscribed for as long as their tokens live. Most cases
 * change the handler list while it is being raised, or end a token or the event early, and then
 * check who was called.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "platform/engine/Event.h"

namespace rv {
namespace {

TEST(EventTest, RaisesInSubscriptionOrderAndStopsWhenTheTokenDies) {
  Event<int> event;
  std::vector<int> calls;
  Subscription first = event.Subscribe([&](int v) { calls.push_back(v); });
  {
    Subscription second = event.Subscribe([&](int v) { calls.push_back(v * 10); });
    event.Raise(1);
  }
  // Leaving the block has ended the second token, so only 2 is added, not 20.
  event.Raise(2);
  EXPECT_EQ(calls, (std::vector<int>{1, 10, 2}));
}

TEST(EventTest, RaiseWithNoSubscriberDoesNothing) {
  Event<> event;
  event.Raise();
  EXPECT_EQ(event.subscriberCount(), 0u);
}

TEST(EventTest, HandlerAddedDuringARaiseWaitsForTheNextRaise) {
  Event<> event;
  int lateCalls = 0;
  // Keeps the new tokens alive; without it each handler would be unsubscribed as soon as it was
  // added.
  std::vector<Subscription> added;
  Subscription adder =
      event.Subscribe([&] { added.push_back(event.Subscribe([&] { ++lateCalls; })); });
  event.Raise();
  EXPECT_EQ(lateCalls, 0);
  // This raise adds another handler too, but only the one from the first raise runs.
  event.Raise();
  EXPECT_EQ(lateCalls, 1);
}

TEST(EventTest, HandlerRemovedDuringARaiseIsNotCalledAndMayRemoveItself) {
  Event<> event;
  int secondCalls = 0;
  // Declared ahead of `first` so that its handler can capture it.
  Subscription second;
  Subscription first = event.Subscribe([&] {
    second.Reset();
    first.Reset();  // removing the running handler is safe
  });
  second = event.Subscribe([&] { ++secondCalls; });
  event.Raise();
  event.Raise();
  EXPECT_EQ(secondCalls, 0);
  EXPECT_EQ(event.subscriberCount(), 0u);
}

TEST(EventTest, ThrowingHandlerStopsDeliveryAndReachesTheRaiser) {
  Event<> event;
  int after = 0;
  Subscription a = event.Subscribe([] { throw std::runtime_error("boom"); });
  Subscription b = event.Subscribe([&] { ++after; });
  EXPECT_THROW(event.Raise(), std::runtime_error);
  EXPECT_EQ(after, 0);
  a.Reset();
  event.Raise();  // the list is usable after a throw
  EXPECT_EQ(after, 1);
}

TEST(EventTest, SubscriptionMayOutliveItsEvent) {
  Subscription token;
  {
    Event<> event;
    // The event dies first, leaving a token that must report itself inactive and still accept
    // Reset.
    token = event.Subscribe([] {});
  }
  EXPECT_FALSE(token.active());
  token.Reset();
}

}  // namespace
}  // namespace rv
