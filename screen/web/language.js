// The language of the page's texts, Japanese ('ja') or English ('en'), as the address's ?lang=,
// then the player's choice on the page kept from an earlier visit, then the browser's languages
// ask for it.
'use strict';

const hanoiLanguage = (function () {
  const languages = ['ja', 'en'];

  function spoken(code) {
    return languages.includes(code) ? code : null;
  }

  // `search` is the address's query ("?lang=en"), `stored` the kept choice (null for none) and
  // `browser` the browser's languages, most wanted first ("ja-JP", "en-GB", "fr"). An address or a
  // kept choice that names neither language counts as none. Of the browser's languages the first
  // Japanese or English one decides; a browser that asks only for others gets English, the one of
  // the two more players read, and one that asks for none Japanese, the game's own.
  function choose(search, stored, browser) {
    let asked = null;
    try {
      asked = new URLSearchParams(search).get('lang');
    } catch (error) {
      // An address the browser cannot read asks for nothing.
    }
    const chosen = spoken(asked) || spoken(stored);
    if (chosen) return chosen;
    const wanted = Array.from(browser || []);
    for (const tag of wanted) {
      const language = spoken(String(tag).toLowerCase().split('-')[0]);
      if (language) return language;
    }
    return wanted.length > 0 ? 'en' : 'ja';
  }

  // The page's own words in each language, as the program's tables of texts have them: the
  // page's build writes them here (MakeSite.cmake).
  const words = /* @PAGE_WORDS@ */ {};

  return { languages, choose, words };
})();
