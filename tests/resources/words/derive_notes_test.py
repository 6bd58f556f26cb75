#!/usr/bin/env python3
"""The rules of resources/words/derive_notes.py on small inputs: readings decided from the sources and the
reviewed table, glosses that keep the figurative sense, explanations with references resolved and citations
and garbled text dropped. Needs none of the npm packages."""
import json
import os
import sys
import tempfile
import unittest

sys.dont_write_bytecode = True  # the test writes nothing into the repository
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "resources", "words"))
import derive_notes as d  # noqa: E402


class Readings(unittest.TestCase):
    WORDS = {"一败涂地": ("yi1 bai4 tu2 di4", "", True), "物美价廉": ("wu4 mei3 jia4 lian2", "", True)}

    def test_decisions(self):
        cases = [
            # idiom, phrase table, pinyin-pro, reviewed table, expected (reading, how)
            ("一败涂地", "yī bài tú dì", "yí bài tú dì", {}, ("yī bài tú dì", "sourced")),
            ("一败涂地", None, None, {}, ("yī bài tú dì", "sourced")),
            ("物美价廉", "jià lián wù měi", None, {}, (None, "unreviewed")),
            ("物美价廉", None, "wù měi jià lián", {"物美价廉": "wù měi jià lián"}, ("wù měi jià lián", "reviewed")),
            ("大展宏图", "dà zhǎn hóng tú", "dà zhǎn hóng tú", {}, (None, "unreviewed")),
            ("一败涂地", "yī bài tú dì", "yī bài tǔ dì", {}, (None, "unreviewed")),
        ]
        for idiom, phrase, evidence, reviewed, expected in cases:
            phrases = {idiom: phrase} if phrase else {}
            evidences = {idiom: evidence} if evidence else {}
            with self.subTest(idiom=idiom, phrase=phrase, evidence=evidence):
                self.assertEqual(d.decide_reading(idiom, self.WORDS, phrases, evidences, reviewed), expected)

    def test_reviewed_lines_are_checked(self):
        self.assertIsNone(d.reading_problem("孤儿寡妇", "gū ér guǎ fù"))
        for bad in ("gū r guǎ", "gū ér guǎ fù fù", "Gū ér guǎ fù", "gu1 er2 gua3 fu4", "gū  ér guǎ fù"):
            self.assertIsNotNone(d.reading_problem("孤儿寡妇", bad), bad)
        self.assertIsNone(d.explanation_problem("一目了然", "一眼就看得清清楚楚。"))
        for bad in ("以此作为40岁的代称。", "甲" * 61, "见|同。"):
            self.assertIsNotNone(d.explanation_problem("一目了然", bad), bad)


class Glosses(unittest.TestCase):
    def test_figurative_sense_first_and_never_cut(self):
        cases = [
            (["lit. a promise worth a thousand pieces of gold (idiom)", "fig. a promise that can be counted on"],
             "fig. a promise that can be counted on"),  # both would pass the card's 80 characters
            (["lit. head broken and blood flowing (idiom); fig. badly bruised"],
             "fig. badly bruised; lit. head broken and blood flowing"),
            (["lit. to drop a thousand zhang in one fall (idiom)",
              "fig. (of business, popularity etc) to suffer a sudden, devastating decline", "to take a dive"],
             "fig. (of business, popularity etc) to suffer a sudden, devastating decline"),
            (["plain tea and simple food", "(fig.) bread and water"], "(fig.) bread and water; plain tea and simple food"),
            (["to hit it off", "see 一拍即合[yi1 pai1 ji2 he2]"], "to hit it off"),
        ]
        for glosses, expected in cases:
            with self.subTest(glosses=glosses):
                self.assertEqual(d.clean_gloss(glosses), expected)


class Explanations(unittest.TestCase):
    RAW = {
        "一目了然": '1.见"一目了然"。\n2.一眼就看得清清楚楚。',
        "一夫当关": '1.见"一夫当关，万夫莫开"。',
        "一夫当关，万夫莫开": '1.《淮南子．兵略训》"一人守隘，而千人弗敢过也。"后以"一夫当关，万夫莫开"形容地势险要，易守难攻。',
        "三十而立": '1.《论语．为政》"吾十有五而志于学，三十而立。"后以"三十而立"谓人在三十岁前后有所成就。',
        "巧夺天工": "人工的精巧胜过天然。形容技艺巧妙。语出赵孟b13e！对放烟火者》诗人间巧艺夺天工，炼药燃灯清昼同。”",
        "摇头摆尾": '1.亦作"摇头?尾"。 \n2.形容喜悦或悠然自得﹑得意轻狂之貌。',
        "丧魂落魄": '同"丧魂失魄"。',
        "丧魂失魄": '见"丧魂落魄"。',
    }

    def setUp(self):
        self.folder = tempfile.TemporaryDirectory()
        by_first = {}
        for word, raw in self.RAW.items():
            by_first.setdefault(word[0], {})[word] = raw
        for first, entries in by_first.items():
            with open(os.path.join(self.folder.name, first + ".json"), "w", encoding="utf-8") as f:
                json.dump(entries, f, ensure_ascii=False)
        self.explanations = d.Explanations(self.folder.name)

    def tearDown(self):
        self.folder.cleanup()

    def test_explanations(self):
        cases = [
            ("一目了然", "一眼就看得清清楚楚。"),          # a self-reference stands for nothing
            ("一夫当关", "形容地势险要，易守难攻。"),        # a reference, then a citation and the idiom named
            ("三十而立", "谓人在三十岁前后有所成就。"),
            ("巧夺天工", "人工的精巧胜过天然。形容技艺巧妙。"),  # characters lost in the source
            ("摇头摆尾", "形容喜悦或悠然自得、得意轻狂之貌。"),  # a "?" for a lost character
            ("丧魂落魄", None),                            # references around in a circle
            ("无中生有", None),                            # not in the source
        ]
        for idiom, expected in cases:
            with self.subTest(idiom=idiom):
                self.assertEqual(self.explanations.explain(idiom), expected)

    def test_faults_are_named(self):
        self.assertIsNone(d.explanation_fault("一目了然", "一眼就看得清清楚楚。"))
        for text in (None, '见"一目了然"。', "语出《论语》学而时习之。", "甲" * 61, "他对这一带的地形一目了然。"):
            self.assertIsNotNone(d.explanation_fault("一目了然", text), text)


if __name__ == "__main__":
    unittest.main()
