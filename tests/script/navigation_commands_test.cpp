// SPDX-FileCopyrightText: 2026 The Quayline authors
// SPDX-License-Identifier: MIT

#include "script/script_rig.h"

namespace quayline::testing {
namespace {

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

TEST(Nav, LogsTheLoginMaskedAndOpensTheAddressWithout) {
  const struct {
    const char* fault;
    const char* user;
    const char* password;
    const char* shown;
    const char* logged;
  } cases[] = {
      {"the password in the log", "admin", "secret", "******", "http://admin:******@192.168.1.1/p"},
      {"a shown password is masked", "admin", "secret", "secret",
       "http://admin:secret@192.168.1.1/p"},
      {"no colon for an empty password", "admin", "", "", "http://admin:@192.168.1.1/p"},
      {"an empty user name is no login", "", "pw", "**", "http://:**@192.168.1.1/p"},
      {"an @ for no login", "", "", "", "http://192.168.1.1/p"},
      {"blanks are a login", "  ", " ", "*", "http://192.168.1.1/p"},
      {"blanks in the address", " admin ", "pw", "**", "http://admin:**@192.168.1.1/p"},
      {"an @ in the password", "admin", "p@w", "***", "http://192.168.1.1/p"},
      {"a colon in the password", "admin", "p:w", "***", "http://192.168.1.1/p"},
      {"a colon in the user name", "ad:min", "pw", "**", "http://192.168.1.1/p"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fault);
    ScriptRig rig;
    rig.entry.username = QLatin1String(c.user);
    rig.entry.password = QLatin1String(c.password);
    rig.entry.shown_password = QLatin1String(c.shown);
    rig.Run({"nav(\"p\")"});
    EXPECT_EQ(rig.pages.calls, Lines({"nav http://192.168.1.1/p"}));
    EXPECT_EQ(rig.Results(), QStringList(u"(Successful) (%1)"_s.arg(QLatin1String(c.logged))));
  }
}

TEST(Nav, BuildsAddresses) {
  const auto without_login = [](ScriptRig& rig) {
    rig.entry.username.clear();
    rig.entry.password.clear();
  };
  const auto with_suffix = [without_login](ScriptRig& rig) {
    without_login(rig);
    rig.flags.url_suffix = u"?sid=1"_s;
    rig.pages.Answer("ExtractBetweenMarkers(sid=", {u"&sid=9"_s});
    rig.pages.Answer("FindLinkByHref", {u"http://r/rules.htm"_s});
  };
  CheckScripts({
      {"the router's root, or commas in a path",
       R"(nav("")     > nav http://192.168.1.1/  = ok (http://192.168.1.1/)
          nav("a,b")  > nav http://192.168.1.1/a,b  = ok (http://192.168.1.1/a,b))",
       without_login},
      {"a suffix of an earlier job, a new one, none found, one marker",
       R"(nav("a")  > nav http://192.168.1.1/a?sid=1  = ok (http://192.168.1.1/a?sid=1)
          add_to_nav("sid=,&")  > ExtractBetweenMarkers(sid=, &)  = -
          nav("a")  > nav http://192.168.1.1/a&sid=9  = ok (http://192.168.1.1/a&sid=9)
          add_to_nav("x,y")  > ExtractBetweenMarkers(x, y)  = -
          nav("a")  > nav http://192.168.1.1/a  = ok (http://192.168.1.1/a)
          add_to_nav("x")  > ExtractBetweenMarkers(x, )  = -)",
       with_suffix},
      {"a link gets the suffix, or not the entry's letter",
       R"(nav_link_by_letter_order("rule.htm,4")  > FindLinkByHref(ruleA.htm)
            > nav http://r/rules.htm  = ok (http://r/rules.htm)
          nav_link("rule,")                       > FindLinkByHref(rule)  > nav http://r/rules.htm
            = ok (http://r/rules.htm))",
       with_suffix},
      {"frames by name and number",
       R"(set_frame_name("main")  = -
          set_frame_number("2")  = -
          nav("a")  > nav http://192.168.1.1/a in frame main  = ok (http://192.168.1.1/a)
          set_name("n,")  > SetElementValue(n, Web, false) in frame 2
          set_frame_number("x")  = -
          set_name("n,")  > SetElementValue(n, Web, false) in frame 2
          set_frame_number("0")  = -
          set_name("n,")  > SetElementValue(n, Web, false))",
       without_login},
      {"a refresh that loads nothing waits for ever",
       R"(page_refresh("")  > refresh  = ok (Page Refreshed))",
       [](ScriptRig& rig) { rig.pages.On({"refresh"}, [](FakePageHost&) {}); }},
      {"the cache that is cleared",
       R"(clear_cache("")  > clear cache  = (Clearing Cache Please Wait...)  = (Cache Cleared))"},
      {"the cache that is not cleared",
       R"(clear_cache("")  > clear cache  = (Clearing Cache Please Wait...)
            = (Clearing Cache Failed))",
       [](ScriptRig& rig) { rig.pages.clears_cache = false; }},
  });
}

TEST(NavLink, WithoutTheLinkTouchesNothing) {
  ScriptRig rig;
  rig.flags.SetPageLoaded(false);
  EXPECT_EQ(rig.Run({"nav_link(\"x,\")"}), RunEnd::kAllLinesDone);
  EXPECT_EQ(rig.pages.calls, Lines({"FindLinkByHref(x)"}));
  EXPECT_EQ(rig.Results(), Lines({"(Failed To Find Link)"}));
  EXPECT_FALSE(rig.flags.PageLoaded());
}

TEST(Nav, LetsASaveEndBeforeItLeaves) {
  ScriptRig rig;
  QStringList order;
  rig.pages.On({"ClickButton"}, [&order](FakePageHost& host) {
    host.BeginNavigation();
    QTimer::singleShot(60, &host, [&order, &host] {
      order.append(u"saved"_s);
      host.EndNavigation();
    });
  });
  rig.pages.On({"nav"}, [&order](FakePageHost& host) {
    order.append(u"left"_s);
    host.LoadPage();
  });
  EXPECT_EQ(rig.Run({"click_button_ignore_page_loading(\"Save,1\")", "nav(\"list.htm\")"}),
            RunEnd::kAllLinesDone);
  EXPECT_EQ(order, Lines({"saved", "left"}));
}

TEST(WaitUntilWords, LooksAgainAndAgainAtThePageOnShow) {
  const auto answers = [](const QList<QJsonValue>& values) {
    return [values](ScriptRig& rig) { rig.pages.Answer("PageContainsWords", values); };
  };
  CheckScripts({
      {"words that come late",
       R"(wait_until_words_found("Rule, saved")  > PageContainsWords(Rule, saved)
            > PageContainsWords(Rule, saved)  > PageContainsWords(Rule, saved)
            = (Successful - Rule, saved Found On Page))",
       answers({false, false, true})},
      {"words that are not there",
       R"(wait_until_words_not_found("Please wait")  > PageContainsWords(Please wait)
            = (Successful - Please wait Not Found On Page))"},
      {"words that go",
       R"(wait_until_words_not_found("Wait")  > PageContainsWords(Wait)  > PageContainsWords(Wait)
            = (Successful - Wait Not Found On Page))",
       answers({true, false})},
  });
}

TEST(Timeout, HeedsNoPageErrorAndOfZeroLastsUntilTheStop) {
  ScriptRig rig;
  rig.Start({"timeout(\"0\")", "set_name(\"n,\")"});
  EXPECT_FALSE(rig.Ends(60ms));
  rig.flags.SetPageErrorPending(true);
  EXPECT_FALSE(rig.Ends(20ms));
  rig.flags.SetJobStopRequested(true);
  EXPECT_TRUE(rig.Ends(5s));
  EXPECT_EQ(rig.End(), RunEnd::kStopped);
  EXPECT_EQ(rig.Results(), QStringList());
}

}  // namespace
}  // namespace quayline::testing
