/*
 * Checks the defaults of InputEvent and how it owns its command name. Copying and assigning must
 * duplicate the string, and assigning an event to itself must not lose it. Comparing pointers
 * shows separate storage, comparing strings equal text.
 */
#include "Runtime/Input/InputEvent.h"

#include <gtest/gtest.h>

#include <cstring>

TEST(InputEvent, ADefaultEventIsIgnore)
{
    InputEvent event;
    EXPECT_EQ(event.type, InputEvent::kIgnore);
    EXPECT_EQ(event.type, 11);
    EXPECT_EQ(event.mousePosition, Vector2f());
    EXPECT_EQ(event.delta, Vector2f());
    EXPECT_EQ(event.button, 0);
    EXPECT_EQ(event.modifiers, 0);
    EXPECT_EQ(event.pressure, 0.0f);
    EXPECT_EQ(event.clickCount, 0);
    EXPECT_EQ(event.character, 0);
    EXPECT_EQ(event.keyCode, 0);
    EXPECT_EQ(event.GetCommandName(), nullptr);
}

TEST(InputEvent, CopiesOwnTheirCommandName)
{
    InputEvent source;
    source.type = InputEvent::kExecuteCommand;
    source.mousePosition = Vector2f{3.0f, 4.0f};
    source.delta = Vector2f{-1.0f, 2.0f};
    source.button = 2;
    source.modifiers = InputEvent::kShift | InputEvent::kCommand;
    source.pressure = 0.5f;
    source.clickCount = 2;
    source.character = u'\u00e9';
    source.keyCode = 275;
    source.SetCommandName("Copy");

    InputEvent copy(source);
    EXPECT_EQ(copy.type, source.type);
    EXPECT_EQ(copy.mousePosition, source.mousePosition);
    EXPECT_EQ(copy.delta, source.delta);
    EXPECT_EQ(copy.button, 2);
    // The combined value of kShift and kCommand, written as a number so that a change to either
    // flag shows.
    EXPECT_EQ(copy.modifiers, 9);
    EXPECT_EQ(copy.pressure, 0.5f);
    EXPECT_EQ(copy.clickCount, 2);
    EXPECT_EQ(copy.character, u'\u00e9');
    EXPECT_EQ(copy.keyCode, 275);
    ASSERT_NE(copy.GetCommandName(), nullptr);
    // Equal pointers would mean that both events share one buffer.
    EXPECT_NE(copy.GetCommandName(), source.GetCommandName());
    EXPECT_STREQ(copy.GetCommandName(), "Copy");

    // Assigning over another name replaces it with a separate equal copy.
    InputEvent target;
    target.SetCommandName("Paste");
    target = source;
    EXPECT_STREQ(target.GetCommandName(), "Copy");
    EXPECT_NE(target.GetCommandName(), source.GetCommandName());
    // Renaming the source afterwards must not reach the target.
    source.SetCommandName("Cut");
    EXPECT_STREQ(target.GetCommandName(), "Copy");

    // A null name stays null; assigning it frees the target's.
    InputEvent plain;
    target = plain;
    EXPECT_EQ(target.GetCommandName(), nullptr);
    EXPECT_EQ(InputEvent(plain).GetCommandName(), nullptr);
}

TEST(InputEvent, SelfAssignmentKeepsTheName)
{
    InputEvent event;
    event.SetCommandName("SelectAll");
    InputEvent& alias = event;
    event = alias;
    EXPECT_STREQ(event.GetCommandName(), "SelectAll");
    // The argument points into the event's own name, so a setter that freed the old string before
    // copying would read freed memory.
    event.SetCommandName(event.GetCommandName());
    EXPECT_STREQ(event.GetCommandName(), "SelectAll");
    // An empty name stays an empty string, distinct from the null of an event without a name.
    event.SetCommandName("");
    EXPECT_STREQ(event.GetCommandName(), "");
}
