/*
 * Tests the view tree and the web view without rendering anything. The tree tests check that order
 * and parent links agree after views are added, moved, removed or destroyed. The web view tests
 * check which texts pass as URLs, and that a navigation reaches the list of loads only when the
 * delegate agrees.
 */
#include <gtest/gtest.h>
#include "Platform/Application/Views/HostView.h"
#include "Platform/Application/Views/HostWebView.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

using Views = std::vector<HostView*>;

TEST(HostViewTest, SubviewsStayInTheOrderAddedWithTheLastOnTop)
{
    HostView root({0, 0, 320, 480});
    HostView a, b, c;
    root.AddSubview(a);
    root.AddSubview(b);
    root.AddSubview(c);
    EXPECT_EQ(root.Subviews(), (Views{&a, &b, &c}));
    EXPECT_EQ(b.Superview(), &root);

    root.BringSubviewToFront(a);
    EXPECT_EQ(root.Subviews(), (Views{&b, &c, &a}));

    // Adding into another view moves it out of the first.
    HostView other;
    other.AddSubview(b);
    EXPECT_EQ(root.Subviews(), (Views{&c, &a}));
    EXPECT_EQ(b.Superview(), &other);

    c.RemoveFromSuperview();
    EXPECT_EQ(root.Subviews(), (Views{&a}));
    EXPECT_EQ(c.Superview(), nullptr);
}

TEST(HostViewTest, AViewThatGoesAwayLeavesItsSuperviewAndReleasesItsSubviews)
{
    HostView root;
    HostView child;
    {
        // `middle` is destroyed at the end of the block while it still has a superview and a
        // subview, both of which outlive it. Each link must be cut, or `root` and `child` would
        // keep pointers to a destroyed view.
        auto middle = std::make_unique<HostView>();
        root.AddSubview(*middle);
        middle->AddSubview(child);
    }
    EXPECT_TRUE(root.Subviews().empty());
    EXPECT_EQ(child.Superview(), nullptr);
    root.AddSubview(root); // a view is never its own subview
    EXPECT_TRUE(root.Subviews().empty());
}

TEST(HostWebViewTest, TheURLParserTakesOnlyURLText)
{
    struct Case
    {
        const char* text;
        bool isURL;
    };
    // The check covers characters, not structure, so a relative "page%20two.html" with no scheme
    // passes. The last case holds bytes above 127, which must be refused rather than read as
    // letters.
    const Case cases[] = {
        {"http://example.org/a?b=1#c", true},
        {"callback://score?value=5", true},
        {"page%20two.html", true},
        {"", false},
        {"not a url", false},
        {"http://host/%4", false},
        {"http://host/%zz", false},
        {"http://host/<tag>", false},
        {"http://host/\xc3\xa9", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HostURLFromString(c.text).has_value(), c.isURL) << c.text;
}

namespace
{
struct RefusingDelegate : HostWebViewDelegate
{
    bool ShouldStartLoad(HostWebView&, const std::string& url, WebNavigationType type) override
    {
        // The type is stored as its number, so LinkClicked shows as 0 and Other as 5.
        asked.push_back(url + " " + std::to_string(int(type)));
        // With a start position of 0, rfind can match only at the beginning, which makes this a
        // prefix test.
        return url.rfind("refuse:", 0) != 0;
    }
    std::vector<std::string> asked;
};
} // namespace

TEST(HostWebViewTest, LoadsAreRecordedAndNavigationsAskTheDelegateFirst)
{
    HostWebView view({10, 20, 300, 400});
    EXPECT_EQ(view.Frame(), (ViewRect{10, 20, 300, 400}));
    view.LoadRequest(std::nullopt); // not a URL: nothing loads
    EXPECT_TRUE(view.Loads().empty());
    view.LoadRequest("http://a/");
    view.LoadHTMLString("<p>hi</p>");

    RefusingDelegate delegate;
    view.SetDelegate(&delegate);
    EXPECT_FALSE(view.Navigate("refuse:x", WebNavigationType::LinkClicked));
    EXPECT_TRUE(view.Navigate("http://b/", WebNavigationType::Other));
    // The refused URL is listed here but not among the loads below, which shows that the delegate
    // was asked before anything was recorded. The two direct loads are missing here because they
    // were made before the delegate was set.
    EXPECT_EQ(delegate.asked, (std::vector<std::string>{"refuse:x 0", "http://b/ 5"}));
    EXPECT_EQ(view.Loads(), (std::vector<HostWebLoad>{{HostWebLoad::Kind::Request, "http://a/"},
                                                      {HostWebLoad::Kind::HTMLString, "<p>hi</p>"},
                                                      {HostWebLoad::Kind::Request, "http://b/"}}));
}
