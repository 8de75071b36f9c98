#include "platform/gui/WindowRegistry.h"

#include <QApplication>
#include <QWidget>
#include <gtest/gtest.h>

TEST(WindowRegistry, ClosedWindowIsUnloadedAndReopensAsNewInstance) {
    WindowRegistry registry;
    int created = 0;
    registry.registerWindow("Probe", [&] {
        ++created;
        return new QWidget;
    });
    EXPECT_EQ(registry.show("Unknown"), nullptr);
    QWidget* first = registry.show("Probe");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(registry.show("Probe"), first);
    EXPECT_TRUE(registry.isLoaded("Probe"));
    first->close();
    EXPECT_FALSE(registry.isLoaded("Probe"));
    QWidget* second = registry.window("Probe");
    EXPECT_EQ(created, 2);
    registry.unload("Probe");
    EXPECT_FALSE(registry.isLoaded("Probe"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    Q_UNUSED(second);
}
