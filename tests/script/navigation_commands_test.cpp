// SPDX-FileCopyrightText: 2026 The Quayline authors
// SPDX-License-Identifier: MIT

#include <QElapsedTimer>

#include <gtest/gtest.h>

#include "script/script_rig.h"
#include "test_main.h"

namespace quayline {
namespace {

using testing::CheckScripts;
using testing::FakePageHost;
using testing::Lines;
using testing::RunUntil;
using testing::ScriptRig;

constexpr char kOk[] = "(Successful)";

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
    ScriptRig rig;
    rig.entry.username = QString::fromUtf8(c.user);
    rig.entry.password = QString::fromUtf8(c.password);
    rig.entry.shown_password = QString::fromUtf8(c.shown);
    rig.Run(Lines({"nav(\"p\")"}));
    EXPECT_EQ(rig.pages.calls, Lines({"nav http://192.168.1.1/p"})) << c.fault;
    EXPECT_EQ(rig.Results(),
              QStringList(QStringLiteral("(Successful) (%1)").arg(QString::fromUtf8(c.logged))))
        << c.fault;
  }
}

TEST(Nav, BuildsAddresses) {
  const auto without_login = [](ScriptRig& rig) {
    rig.entry.username.clear();
    rig.entry.password.clear();
  };
  const auto with_suffix = [without_login](ScriptRig& rig) {
    without_login(rig);
    rig.flags.url_suffix = QStringLiteral("?sid=1");
    rig.pages.Answer(QStringLiteral("ExtractBetweenMarkers(sid="), {QStringLiteral("&sid=9")});
    rig.pages.Answer(QStringLiteral("FindLinkByHref"), {QStringLiteral("http://r/rules.htm")});
  };
  CheckScripts({
      {"the router's root",
       {"nav(\"\")"},
       {"nav http://192.168.1.1/"},
       {"(Successful) (http://192.168.1.1/)"},
       without_login},
      {"commas in a path",
       {"nav(\"a,b\")"},
       {"nav http://192.168.1.1/a,b"},
       {"(Successful) (http://192.168.1.1/a,b)"},
       without_login},
      {"a suffix of an earlier job, a new one, none found, one marker",
       {"nav(\"a\")", "add_to_nav(\"sid=,&\")", "nav(\"a\")", "add_to_nav(\"x,y\")", "nav(\"a\")",
        "add_to_nav(\"x\")"},
       {"nav http://192.168.1.1/a?sid=1", "ExtractBetweenMarkers(sid=, &)",
        "nav http://192.168.1.1/a&sid=9", "ExtractBetweenMarkers(x, y)", "nav http://192.168.1.1/a",
        "ExtractBetweenMarkers(x, )"},
       {"(Successful) (http://192.168.1.1/a?sid=1)", "(Successful) (http://192.168.1.1/a&sid=9)",
        "(Successful) (http://192.168.1.1/a)"},
       with_suffix},
      {"a link gets the suffix, or not the entry's letter",
       {"nav_link_by_letter_order(\"rule.htm,4\")", "nav_link(\"rule,\")"},
       {"FindLinkByHref(ruleA.htm)", "nav http://r/rules.htm", "FindLinkByHref(rule)",
        "nav http://r/rules.htm"},
       {"(Successful) (http://r/rules.htm)", "(Successful) (http://r/rules.htm)"},
       with_suffix},
      {"frames by name and number",
       {"set_frame_name(\"main\")", "set_frame_number(\"2\")", "nav(\"a\")", "set_name(\"n,\")",
        "set_frame_number(\"x\")", "set_name(\"n,\")", "set_frame_number(\"0\")",
        "set_name(\"n,\")"},
       {"nav http://192.168.1.1/a in frame main", "SetElementValue(n, Web, false) in frame 2",
        "SetElementValue(n, Web, false) in frame 2", "SetElementValue(n, Web, false)"},
       {"(Successful) (http://192.168.1.1/a)", kOk, kOk, kOk},
       without_login},
  });
}

TEST(NavLink, WithoutTheLinkTouchesNothing) {
  ScriptRig rig;
  rig.flags.SetPageLoaded(false);
  EXPECT_EQ(rig.Run(Lines({"nav_link(\"x,\")"})), RunEnd::kAllLinesDone);
  EXPECT_EQ(rig.pages.calls, Lines({"FindLinkByHref(x)"}));
  EXPECT_EQ(rig.Results(), Lines({"(Failed To Find Link)"}));
  EXPECT_FALSE(rig.flags.PageLoaded());
}

TEST(Nav, LetsASaveEndBeforeItLeaves) {
  ScriptRig rig;
  QStringList order;
  rig.pages.On(QStringLiteral("ClickButton"), [&order](FakePageHost& host) {
    host.BeginNavigation();
    QTimer::singleShot(60, &host, [&order, &host] {
      order.append(QStringLiteral("saved"));
      host.EndNavigation();
    });
  });
  rig.pages.On(QStringLiteral("nav"), [&order](FakePageHost& host) {
    order.append(QStringLiteral("left"));
    host.LoadPage();
  });
  EXPECT_EQ(rig.Run(Lines({"click_button_ignore_page_loading(\"Save,1\")", "nav(\"list.htm\")"})),
            RunEnd::kAllLinesDone);
  EXPECT_EQ(order, Lines({"saved", "left"}));
}

TEST(PageRefresh, ThatLoadsNothingPasses) {
  CheckScripts(
      {{"it waits for ever",
        {"page_refresh(\"\")"},
        {"refresh"},
        {"(Successful) (Page Refreshed)"},
        [](ScriptRig& rig) { rig.pages.On(QStringLiteral("refresh"), [](FakePageHost&) {}); }}});
}

TEST(WaitUntilWords, LooksAgainAndAgainAtThePageOnShow) {
  CheckScripts({
      {"words that come late",
       {"wait_until_words_found(\"Rule, saved\")"},
       {"PageContainsWords(Rule, saved)", "PageContainsWords(Rule, saved)",
        "PageContainsWords(Rule, saved)"},
       {"(Successful - Rule, saved Found On Page)"},
       [](ScriptRig& rig) {
         rig.pages.Answer(QStringLiteral("PageContainsWords"), {false, false, true});
       }},
      {"words that are not there",
       {"wait_until_words_not_found(\"Please wait\")"},
       {"PageContainsWords(Please wait)"},
       {"(Successful - Please wait Not Found On Page)"}},
      {"words that go",
       {"wait_until_words_not_found(\"Wait\")"},
       {"PageContainsWords(Wait)", "PageContainsWords(Wait)"},
       {"(Successful - Wait Not Found On Page)"},
       [](ScriptRig& rig) {
         rig.pages.Answer(QStringLiteral("PageContainsWords"), {true, false});
       }},
  });
}

TEST(Timeout, KeepsTheIntervalForTheNextLineWithoutOne) {
  const struct {
    const char* fault;
    const char* line;
    int before;
    int after;
  } cases[] = {
      {"its own time", "timeout(\"40\")", 1, 40},
      {"no number", "timeout(\"soon\")", 40, 40},
      {"below zero", "timeout(\"-5\")", 40, 40},
      {"beyond 32 bits", "timeout(\"99999999999\")", 40, 40},
  };
  for (const auto& c : cases) {
    ScriptRig rig;
    rig.flags.script_timer_ms = c.before;
    QElapsedTimer time;
    time.start();
    EXPECT_EQ(rig.Run({QString::fromLatin1(c.line)}), RunEnd::kAllLinesDone) << c.fault;
    EXPECT_GE(time.elapsed(), c.after - 1) << c.fault;
    EXPECT_EQ(rig.flags.script_timer_ms, c.after) << c.fault;
    EXPECT_EQ(rig.Results(), Lines({kOk})) << c.fault;
  }
}

TEST(Timeout, HeedsNoPageErrorAndOfZeroLastsUntilTheStop) {
  ScriptRig rig;
  rig.Start(Lines({"timeout(\"0\")", "set_name(\"n,\")"}));
  EXPECT_FALSE(RunUntil([&] { return !rig.IsRunning(); }, std::chrono::milliseconds(60)));
  rig.flags.SetPageErrorPending(true);
  EXPECT_FALSE(RunUntil([&] { return !rig.IsRunning(); }, std::chrono::milliseconds(20)));
  rig.flags.SetJobStopRequested(true);
  EXPECT_TRUE(RunUntil([&] { return !rig.IsRunning(); }, std::chrono::seconds(5)));
  EXPECT_EQ(rig.End(), RunEnd::kStopped);
  EXPECT_EQ(rig.Results(), QStringList());
}

TEST(ClearCache, SaysHowItWent) {
  CheckScripts({
      {"cleared",
       {"clear_cache(\"\")"},
       {"clear cache"},
       {"(Clearing Cache Please Wait...)", "(Cache Cleared)"}},
      {"not cleared",
       {"clear_cache(\"\")"},
       {"clear cache"},
       {"(Clearing Cache Please Wait...)", "(Clearing Cache Failed)"},
       [](ScriptRig& rig) { rig.pages.clears_cache = false; }},
  });
}

}  // namespace
}  // namespace quayline
