#pragma once

#include "unit1.h"

#include <QCoreApplication>
#include <QTest>
#include <gtest/gtest.h>

// A demonstration window that is on screen, laid out and painted once.
class ShownForm : public ::testing::Test {
protected:
    void SetUp() override
    {
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
        // The layout pass and the first paint come through the event queue.
        QCoreApplication::processEvents();
    }

    TForm1 form;
};
