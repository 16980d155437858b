// SPDX-FileCopyrightText: 2026 The Quayline authors
// SPDX-License-Identifier: MIT

#include <QJsonObject>

#include "script/page_operations.h"
#include "script/script_rig.h"

namespace quayline::testing {
namespace {

using namespace Qt::StringLiterals;

const QJsonValue kOpened{QLatin1String(page_result::kOpened)};
const QJsonValue kScrolled{QLatin1String(page_result::kScrolled)};
const QJsonValue kFailed{QLatin1String(page_result::kFailed)};
const QJsonValue kDone{QLatin1String(page_result::kSuccessful)};

TEST(ExtensionCommands, DoWhatTheySay) {
  CheckScripts({
      {"several ports", R"x(set_ports("ports,,:")  > SetElementValue(ports, 80:90, false)
          set_ports("ports,")  > SetElementValue(ports, 80-90, false))x"},
      {"one port", R"x(set_ports("ports,,:")  > SetElementValue(ports, 80, false))x",
       [](ScriptRig& rig) { rig.entry.entry_end_port = rig.entry.entry_start_port; }},
      {"a list of the page's own kind", R"x(choose_item("list,UDP")  > ChooseItem(list, UDP))x"},
      {"a comma in the item", R"x(choose_item("list,TCP, UDP")  > ChooseItem(list, TCP, UDP))x"},
      {"no item: the page's word for the protocol",
       R"x(set_type_choices("T|U|B")  = -
          choose_item("list,")       > ChooseItem(list, T)
          choose_item("list")        > ChooseItem(list, T))x"},
      {"no word for the protocol", R"x(choose_item("list,")  = -)x"},
      {"a long list that opens late",
       R"x(choose_item("list,UDP")  > ChooseItem(list, UDP)  > ChooseOpenItem(UDP)
          > ChooseOpenItem(UDP)  > ChooseOpenItem(UDP))x",
       [](ScriptRig& rig) {
         rig.pages.Answer("ChooseItem", {kOpened});
         rig.pages.Answer("ChooseOpenItem", {kFailed, kScrolled, kDone});
       }},
      {"a key", R"x(press_key("rule,Enter")  > FocusField(rule)  > keys {Enter})x"},
      {"a key for what has the focus",
       R"x(press_key(",ArrowDown")  > FocusField()  > keys {DOWN})x"},
      {"no field: no key",
       R"x(press_key("rule,Tab")  > FocusField(rule)  = (Failed - Object Not Found))x",
       [](ScriptRig& rig) { rig.pages.Answer("FocusField", {kFailed}); }},
      {"commas in code", R"x(run_javascript("f(1, '2,3')")  > run f(1, '2,3'))x"},
      {"an element that comes late",
       R"x(wait_until_element("rule, 1")  > ElementIsThere(rule, 1)  > ElementIsThere(rule, 1))x",
       [](ScriptRig& rig) { rig.pages.Answer("ElementIsThere", {false, true}); }},
      {"a text that comes late",
       R"x(expect_page_text("Saved, at last")  > PageShowsText(Saved, at last)
          > PageShowsText(Saved, at last))x",
       [](ScriptRig& rig) { rig.pages.Answer("PageShowsText", {false, true}); }},
      {"no text: the entry's name", R"x(expect_page_text("")  > PageShowsText(Web))x",
       [](ScriptRig& rig) { rig.pages.Answer("PageShowsText", {true}); }},
      {"password boxes", R"x(give_names_to_password_boxes("")  > NamePasswordBoxes())x"},
      {"a page that is there",
       R"x(nav_unless_there("list.htm")
           = ok (http://admin:******@192.168.1.1/list.htm) (Already There, Not Loaded Again))x",
       [](ScriptRig& rig) { rig.pages.unchanged = u"http://192.168.1.1/list.htm"_s; }},
      {"another page", R"x(nav_unless_there("new.htm")  > nav http://192.168.1.1/new.htm
           = ok (http://admin:******@192.168.1.1/new.htm))x",
       [](ScriptRig& rig) { rig.pages.unchanged = u"http://192.168.1.1/list.htm"_s; }},
      {"a frame of the page that is there", R"x(set_frame_name("main")  = -
           nav_unless_there("list.htm")  > nav http://192.168.1.1/list.htm in frame main
           = ok (http://admin:******@192.168.1.1/list.htm))x",
       [](ScriptRig& rig) { rig.pages.unchanged = u"http://192.168.1.1/list.htm"_s; }},
  });
}

TEST(ExtensionCommands, ATextThatDoesNotAppearCostsTheEntry) {
  ScriptRig rig;
  rig.pages.Answer("PageShowsText", {false});
  EXPECT_EQ(rig.Run({"expect_page_text(\"Saved\")", "set_ip(\"never,\")"}), RunEnd::kPageError);
  EXPECT_EQ(rig.Results(),
            Lines({"!ERROR! (The Page Does Not Show \"Saved\")", "This Entry Will be Skipped."}));
  EXPECT_TRUE(rig.pages.calls.filter(u"never"_s).isEmpty());
}

TEST(ExtensionCommands, ARuleThatThePageShowsEndsTheEntry) {
  const struct {
    const char* what;
    const char* address;
    RunEnd end;
  } cases[] = {
      {"the rule", "192.168.1.100", RunEnd::kEntryExists},
      {"its ports for another computer", "192.168.1.101", RunEnd::kAllLinesDone},
  };
  for (const auto& example : cases) {
    SCOPED_TRACE(example.what);
    QJsonArray cells;
    for (const char* text : {"Kitchen", "80-90", "TCP", example.address}) {
      cells.append(QJsonObject{{u"text"_s, QLatin1String(text)}});
    }
    QJsonArray rows;
    rows.append(QJsonObject{{u"cells"_s, cells}});
    ScriptRig rig;
    rig.pages.Answer("ReadRows", {QJsonObject{{u"rows"_s, rows}}});
    EXPECT_EQ(rig.Run({"check_if_rule_exists(\"\")", "set_ip(\"next,\")"}), example.end);
    EXPECT_EQ(rig.pages.calls.filter(u"next"_s).isEmpty(), example.end == RunEnd::kEntryExists);
  }
}

// What follows the command removes what the command has chosen: it must not run without.
TEST(ExtensionCommands, OnlyTheRowOfTheEntryIsClickedAndElseTheEntryEnds) {
  const struct {
    const char* what;
    const char* address;
    bool has_element;
    QStringList kept;
    bool is_clicked;
    RunEnd end;
  } cases[] = {
      {"the row", "192.168.1.100", true, {}, true, RunEnd::kAllLinesDone},
      {"no button in it", "192.168.1.100", false, {}, true, RunEnd::kPageError},
      {"the row of another computer", "192.168.1.101", true, {}, false, RunEnd::kPageError},
      {"a row that is to be kept",
       "192.168.1.100",
       true,
       {u"Web | 80-90 | TCP | 192.168.1.100"_s},
       false,
       RunEnd::kPageError},
  };
  for (const auto& example : cases) {
    SCOPED_TRACE(example.what);
    QJsonArray cells;
    for (const char* text : {"Web", "80-90", "TCP", example.address}) {
      cells.append(QJsonObject{{u"text"_s, QLatin1String(text)}});
    }
    const QJsonObject row{{u"cells"_s, cells}};
    ScriptRig rig;
    rig.entry.rows_to_keep = example.kept;
    rig.pages.Answer("ReadRows", {QJsonObject{{u"rows"_s, QJsonArray{row}}}});
    rig.pages.Answer("ClickInRow", {example.has_element ? kDone : kFailed});
    EXPECT_EQ(rig.Run({"click_in_entry_row(\"button,Delete\")", "set_ip(\"next,\")"}), example.end);
    EXPECT_EQ(rig.pages.calls.filter(u"ClickInRow"_s).isEmpty(), !example.is_clicked);
    EXPECT_EQ(rig.pages.calls.filter(u", button, Delete)"_s).isEmpty(), !example.is_clicked);
    EXPECT_EQ(rig.pages.calls.filter(u"next"_s).isEmpty(), example.end == RunEnd::kPageError);
  }
}

TEST(ExtensionCommands, AnItemThatDoesNotAppearIsLogged) {
  ScriptRig rig;
  rig.pages.Answer("ChooseItem", {kOpened});
  rig.pages.Answer("ChooseOpenItem", {kFailed});
  EXPECT_EQ(rig.Run({"choose_item(\"list,UDP\")"}), RunEnd::kAllLinesDone);
  EXPECT_EQ(rig.Results(), Lines({"(Failed - Object Not Found)"}));
}

TEST(JavaScriptCommands, KnowTheEntryAndNotTheLogin) {
  for (const char* line : {"call_javascript(\"f()\")", "run_javascript(\"f()\")"}) {
    ScriptRig rig;
    rig.Run({line});
    EXPECT_EQ(rig.pages.script_entry, (QJsonObject{{u"name"_s, u"Web"_s},
                                                   {u"ip"_s, u"192.168.1.100"_s},
                                                   {u"startPort"_s, u"80"_s},
                                                   {u"endPort"_s, u"90"_s},
                                                   {u"protocol"_s, u"TCP"_s},
                                                   {u"computerName"_s, u"FrontDesk"_s}}));
  }
}

TEST(JavaScriptCommands, LogWhatTheCodeFailedWith) {
  CheckScripts({{"after the line's own result",
                 R"x(call_javascript("f()")  > run f()  = ok  = (Script Error: no f)
                    call_javascript("g()")  > run g())x",
                 [](ScriptRig& rig) { rig.pages.script_error = u"no f"_s; }}});
}

TEST(NearestNames, AreShownBesideTheLogWhereAnElementIsMissing) {
  const struct {
    const char* fault;
    const char* line;
    QJsonArray nearest;
    const char* shown;  // the end of the text
  } cases[] = {
      {"a box", "set_name(\"rule_nam,\")", {u"rule_name"_s, u"rule\n_no"_s}, "rule_name, rule _no"},
      {"a button", "click_button(\"Svae\")", {u"Save"_s}, "Save"},
      {"nothing is near", "set_name(\"rule_nam,\")", {}, nullptr},
      {"a list that lacks the option", "set_combobox(\"List,\")", {u"list"_s}, nullptr},
      {"a text that is no name", "click_onclick(\"save()\")", {u"save"_s}, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fault);
    ScriptRig rig;
    for (const char* operation : {"SetElementValue", "ClickButton", "SetComboValue", "ClickBy"}) {
      rig.pages.Answer(operation, {kFailed});
    }
    rig.pages.Answer("NearestNames", {c.nearest});
    rig.Run({c.line});
    EXPECT_EQ(rig.Results(), Lines({"(Failed - Object Not Found)"}));
    ASSERT_EQ(rig.status.size(), c.shown == nullptr ? 0 : 1);
    EXPECT_TRUE(c.shown == nullptr || rig.status[0].endsWith(u": "_s + QLatin1String(c.shown)))
        << rig.status.value(0).toStdString();
  }
}

}  // namespace
}  // namespace quayline::testing
