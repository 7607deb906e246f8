// The page's choice of its texts' language, for every kind of address, kept choice and browser:
//   node language_choice.mjs screen/web/language.js
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import vm from 'node:vm';

const context = vm.createContext({ URLSearchParams });
vm.runInContext(readFileSync(process.argv[2], 'utf8') + '\nthis.hanoiLanguage = hanoiLanguage;',
                context);
const { choose } = context.hanoiLanguage;

// [address's query, kept choice, browser's languages, the language chosen]
const cases = [
  // The address first, whatever was kept and whatever the browser asks for...
  ['?lang=en', 'ja', ['ja-JP'], 'en'],
  ['?lang=ja', 'en', ['en-US'], 'ja'],
  ['?x=1&lang=en', null, ['ja'], 'en'],
  // ...when it names one of the two exactly; otherwise it asks for nothing.
  ['?lang=fr', null, ['ja'], 'ja'],
  ['?lang=EN', null, ['ja'], 'ja'],
  ['?lang=', 'en', ['ja'], 'en'],
  ['?lang=en-GB', null, ['ja'], 'ja'],
  // Then the choice kept from the page's button, when it is one of the two.
  ['', 'en', ['ja-JP', 'ja'], 'en'],
  ['', 'ja', ['en-US'], 'ja'],
  ['', 'de', ['ja'], 'ja'],
  ['', '', ['en'], 'en'],
  // Then the browser's first Japanese or English language.
  ['', null, ['ja-JP', 'en-US'], 'ja'],
  ['', null, ['ja'], 'ja'],
  ['', null, ['en-GB', 'ja'], 'en'],
  ['', null, ['fr-FR', 'de', 'ja', 'en'], 'ja'],
  ['', null, ['fr-FR', 'EN-us'], 'en'],
  ['', null, ['jv-ID'], 'en'],
  // A browser that asks only for others: English; one that asks for none: Japanese.
  ['', null, ['fr', 'de'], 'en'],
  ['', null, [], 'ja'],
  ['', null, undefined, 'ja'],
];

for (const [search, stored, browser, language] of cases) {
  assert.equal(choose(search, stored, browser), language,
               JSON.stringify({ search, stored, browser }));
}
assert.deepEqual(Array.from(context.hanoiLanguage.languages), ['ja', 'en']);
console.log('%d cases', cases.length);
