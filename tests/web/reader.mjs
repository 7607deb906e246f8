// What a screen reader is given of a page, through Playwright (engines/chromium.mjs): its
// accessibility snapshot and axe-core's findings. The driver's commands:
//
//   {"op": "aria", "selector": S}   the accessibility snapshot of the element S, as YAML
//   {"op": "axe"}                   axe-core's violations on the page as it stands: each rule's
//                                   id, impact and help, and the elements that break it
import AxeBuilder from '@axe-core/playwright';

export function readerCommands(currentPage) {
  return {
    async aria({ selector }) {
      return currentPage().locator(selector).ariaSnapshot();
    },
    async axe() {
      const { violations } = await new AxeBuilder({ page: currentPage() }).analyze();
      return violations.map(({ id, impact, help, nodes }) => ({
        id, impact, help, nodes: nodes.map((node) => node.target.join(' ')),
      }));
    },
  };
}
