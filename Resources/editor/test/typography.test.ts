import { test } from "node:test";
import assert from "node:assert/strict";
import { curlyQuote } from "../src/typography";

test("quotes curl by what stands before them", () => {
  const cases: [string, string, string][] = [
    ['"', "", "\u201C"],
    ['"', " ", "\u201C"],
    ['"', "(", "\u201C"],
    ['"', "d", "\u201D"],
    ["'", "n", "\u2019"], // don't
    ["'", " ", "\u2018"],
    ["'", ".", "\u2019"],
    ["x", " ", "x"],
  ];
  for (const [typed, before, expected] of cases) assert.equal(curlyQuote(typed, before), expected, `${typed} after ${JSON.stringify(before)}`);
});
