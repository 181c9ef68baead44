// One round of the whole game played on the page by touch, as the command line's `autoplay` plays it
// (app/autoplay*.cpp) but through the browser's own touch events: the consent dialog, the menu, the
// selection, the three treatment screens and back to the selection. Full-screen ads are closed when
// their close control shows, as a child would, and the gesture they broke off is made again.
//   await playRound(game)   (game: the Game of browser_test.js)
'use strict';

const ROUND_STEP_MS = 60000;  // the longest any one step may take

class Stuck extends Error {}

class Round {
  constructor(game) {
    this.game = game;
    this.steps = [];
  }
  async props(name) { return this.game.inspect(name); }
  async active(name) { return this.game.shown(name); }
  async tagged(name, tag) { return (await this.props(name)).tag === tag; }
  async imageOn(name) { const p = await this.props(name); return p.shown === '1' && p.active === '1' && p.image === 'on'; }
  async state() { return this.game.inspect('state'); }
  async flag(v) { return (await this.state())[v] === '1'; }
  async scene() { return this.game.inspect('scene'); }
  async adUp() { return this.game.shown('AdClose'); }

  // Taps the ad's close control while an ad is up; true when there was one.
  async closeAd() {
    if (!(await this.adUp())) return false;
    await this.game.touch('touchEnd');
    while (await this.adUp()) {
      await this.game.tap('AdClose');
      await this.game.page.waitForTimeout(300);
    }
    this.adsClosed = (this.adsClosed || 0) + 1;
    return true;
  }
  async until(what, test, ms = ROUND_STEP_MS) {
    const end = Date.now() + ms;
    for (;;) {
      await this.closeAd();
      if (await test()) return true;
      if (Date.now() > end) throw new Stuck('the round got stuck waiting for ' + what);
      await this.game.page.waitForTimeout(60);
    }
  }
  // A gesture, made again when an ad broke into it (at most five times).
  async attempt(what, gesture) {
    let stuck = null;
    for (let i = 0; i < 5; i++) {
      await this.closeAd();
      this.interrupted = false;
      const ads = this.adsClosed;
      try {
        if (await gesture()) return;
      } catch (e) {
        if (!(e instanceof Stuck)) throw e;
        stuck = e;
      }
      await this.game.touch('touchEnd');
      await this.closeAd();
      if (this.adsClosed === ads && !this.interrupted) break;
    }
    throw new Error('the round could not do: ' + what + (stuck ? ' (' + stuck.message + ')' : ''));
  }
  async press(name) {
    const at = await this.game.centre(name);
    await this.game.touch('touchStart', ...at);
    this.at = at;
  }
  async glideTo(to, steps) {
    this.at = await this.game.glide(this.at, to, steps);
    if (await this.adUp()) this.interrupted = true;
  }
  async release() { await this.game.touch('touchEnd'); }
  async tapped(name) {
    if (!(await this.active(name))) return false;
    await this.game.tap(name);
    return true;
  }
  step(name) { this.steps.push(name); }
  // Taps a button now and then (it may not take a press while it arrives) until `done`.
  async tapUntil(name, done, what, ms = 20000) {
    const end = Date.now() + ms;
    while (!(await done())) {
      if (Date.now() > end) throw new Stuck('the round got stuck waiting for ' + what);
      if (await this.imageOn(name)) await this.game.tap(name);
      await this.game.page.waitForTimeout(700);
      await this.closeAd();
    }
  }

  // Presses the tool, glides it onto the target and lets go once the step has reacted.
  async dragOnto(tool, target, done) {
    if (!(await this.active(tool))) return false;
    await this.press(tool);
    await this.glideTo(await this.game.centre(target), 12);
    for (let i = 0; i < 5 && !(await done()) && !this.interrupted; i++) await this.game.page.waitForTimeout(30);
    await this.release();
    if (this.interrupted) return false;
    const end = Date.now() + 10000;
    while (!(await done())) {
      if (Date.now() > end || (await this.adUp())) return false;
      await this.game.page.waitForTimeout(60);
    }
    return true;
  }
  // Moves the pressed finger by (dx, dy) canvas units, `times` times, while `going` holds.
  async push(dx, dy, times, going) {
    const s = await this.game.scale();
    for (let i = 0; i < times && (await going()) && !this.interrupted; i++) {
      this.at = [this.at[0] + dx * s, this.at[1] - dy * s];
      await this.game.touch('touchMove', ...this.at);
      if (await this.adUp()) this.interrupted = true;
    }
  }
  async waitForScene(name) {
    await this.until('the scene ' + name, async () => { const s = await this.scene(); return s.name === name && s.loading === '0'; }, 90000);
  }

  async consent() {
    await this.until('the consent dialog or the menu', async () =>
      (await this.active('ConsentDialog')) || (await this.scene()).name !== 'Splash');
    if (!(await this.active('ConsentDialog'))) return;
    await this.attempt('the consent answer', async () => {
      if (!(await this.tapped('ConsentYes'))) return false;
      await this.until('the dialog to close', async () => !(await this.active('ConsentDialog')), 5000);
      return true;
    });
    this.step('consent');
  }
  async menu() {
    await this.waitForScene('MainMenu');
    await this.attempt('the play button', async () => {
      for (let i = 0; i < 20 && (await this.scene()).name === 'MainMenu' && !(await this.active('Loading')); i++) {
        await this.tapped('PlayButton');
        await this.game.page.waitForTimeout(500);
      }
      return (await this.scene()).name !== 'MainMenu' || this.active('Loading');
    });
    this.step('menu');
  }
  async selection() {
    await this.waitForScene('LevelSelection');
    await this.attempt('the selection', async () => {
      for (let i = 0; i < 20 && !(await this.active('Loading')); i++) {
        await this.tapped('SelectionPlay');
        await this.game.page.waitForTimeout(500);
      }
      return this.active('Loading');
    });
    this.step('selection');
  }

  async checkup() {
    await this.until('the weigh button', () => this.imageOn('WeighButton'));
    await this.attempt('the weighing', async () => {
      if (!(await this.imageOn('NextWeightScreen')) && !(await this.tapped('WeighButton'))) return false;
      await this.until('the weighing to end', () => this.imageOn('NextWeightScreen'));
      return true;
    });
    this.step('weigh');
    await this.attempt('the check-up to open', async () => {
      for (let i = 0; i < 20 && !(await this.active('CheckupScreen')); i++) {
        await this.tapped('NextWeightScreen');
        await this.game.page.waitForTimeout(400);
      }
      return this.active('CheckupScreen');
    });
    const locked = (tool) => () => this.tagged(tool, 'NotMove');
    const limb = (await this.state()).SurgeryNumber === '1' ? 'LegColl' : 'HandColl';
    const tools = [['TemperatureBtn', 'TemperatueColl', 'Tick1'], ['BpBtn', 'HandColl', 'Tick2']];
    for (const [tool, target, tick] of tools) {
      await this.until(tool + ' to be usable', () => this.tagged(tool, 'Untagged'));
      await this.attempt(tool, () => this.dragOnto(tool, target, locked(tool)));
      await this.until('the reading of ' + tool, () => this.imageOn(tick));
      this.step(tool);
    }
    await this.until('the x-ray to be unlocked', () => this.tagged('XrayBtn', 'Untagged'));
    await this.attempt('the x-ray', async () => {
      if (!(await this.tagged('XrayBtn', 'NotMove'))) await this.tapped('XrayBtn');
      await this.tapUntil('XrayStartButton', () => this.imageOn('DoneButton'), 'the scan to end');
      await this.tapUntil('DoneButton', () => this.imageOn('Tick3'), 'the x-ray machine to go');
      return true;
    });
    this.step('xray');
    await this.until('the injection to be unlocked', () => this.tagged('InjectionBtn', 'Untagged'));
    await this.attempt('the injection', () => this.dragOnto('InjectionBtn', limb, () => this.flag('InjectionFillingReady')));
    await this.until('the injection to turn in', async () => {
      const p = await this.props('InjectionObj');
      const off = Math.abs(Number(p.rot) - 320) % 360;
      return p.shown === '1' && (off < 0.5 || off > 359.5);
    });
    await this.attempt('the plunger', async () => {
      await this.press('Plunger');
      await this.push(0, 4, 80, () => this.active('InjectionObj'));
      await this.release();
      if (this.interrupted) return false;
      await this.until('the plunger to reach the top', async () => !(await this.active('InjectionObj')), 5000);
      return true;
    });
    this.step('injection');
    await this.until('the lamp to be unlocked', () => this.tagged('TopLightOff', 'Untagged'));
    await this.attempt('the lamp', () => this.dragOnto('TopLightOff', limb, locked('TopLightOff')));
    this.step('light');
    await this.until('the next button', () => this.imageOn('NextGameplay1'));
  }

  async wound() {
    await this.until('the cotton to be usable', async () => (await this.tagged('trayCotton', 'Untagged')) && this.active('trayCotton'));
    await this.attempt('the ointment', async () => {
      await this.press('trayCotton');
      const spot = await this.game.centre('oitment');
      await this.glideTo(spot, 10);
      const s = await this.game.scale();
      for (let rub = 0; rub < 60 && !(await this.flag('oitmentBool')) && !this.interrupted; rub++) {
        await this.glideTo([spot[0] + 90 * s, spot[1]], 3);  // across the graze and back
        await this.glideTo(spot, 3);
      }
      await this.release();
      return !this.interrupted && this.flag('oitmentBool');
    });
    this.step('ointment');
    await this.until('the knife to be unlocked', async () => (await this.tagged('trayKnife', 'Untagged')) || this.flag('knifeBool'));
    await this.attempt('the cut', async () => {
      await this.press('trayKnife');
      if (!(await this.flag('knifeBool'))) {
        await this.glideTo(await this.game.centre('knifeCollider'), 12);
        await this.until('the knife on the cut line', () => this.flag('knifeBool'), 5000);
      }
      await this.push(0, -2, 320, () => this.active('trayKnife'));
      await this.release();
      if (this.interrupted) return false;
      await this.until('the cut to be finished', async () => !(await this.active('trayKnife')), 5000);
      return true;
    });
    this.step('knife');
    const drags = [['trayScissor2', 'scissor2Collider', 'scissor1Bool'], ['trayScissor1', 'scissor1Collider', 'scissor2Bool'],
                   ['trayCamera', 'cameraCollider', 'cameraBool']];
    for (const [tool, target, flag] of drags) {
      await this.until(tool + ' to be unlocked', () => this.tagged(tool, 'Untagged'));
      await this.attempt(tool, () => this.dragOnto(tool, target, () => this.flag(flag)));
      this.step(tool);
    }
    await this.until('the bone view', () => this.active('ThirdScreen'));
    for (let i = 1; i <= 3; i++) {
      await this.until('the clamp for bone ' + i, async () => (await this.tagged('Tool1clamp', 'Untagged')) && this.imageOn('circleHint3'));
      await this.attempt('bone ' + i, () => this.dragOnto('Tool1clamp', 'bone' + i, () => this.flag('bone' + i + 'Surgery')));
      this.step('bone' + i);
    }
    await this.until('the dropper to be unlocked', () => this.tagged('dropperTray', 'Untagged'));
    await this.attempt('the dropper', () => this.dragOnto('dropperTray', 'dropperCollide', () => this.flag('dropperCollide')));
    for (let d = 1; d <= 3; d++) {
      await this.attempt('drop ' + d, async () => {
        await this.until('the dropper to be ready', () => this.flag('dropperCollide'));
        if (!(await this.tapped('dropper'))) return false;
        await this.until('drop ' + d + ' to fall', async () => !(await this.flag('dropperCollide')), 5000);
        return true;
      });
      this.step('drop' + d);
    }
    await this.until('the bone view to close', async () => !(await this.active('ThirdScreen')));
    for (let i = 1; i <= 4; i++) {
      await this.until('the needle for stitch ' + i, async () => {
        if (!(await this.tagged('needle', 'Untagged'))) return false;
        if (i > 1) return true;
        const p = await this.props('needle');  // the first stitch waits for it to slide in to its place
        return p.tweenPos !== 'on' && p.anchored && Number(p.anchored.split(',')[1]) > -700;
      });
      await this.attempt('stitch ' + i, () => this.dragOnto('needle', 'stichCollider' + i, () => this.flag('stichBool' + i)));
      this.step('stitch' + i);
    }
    await this.until('the next button', () => this.imageOn('NextGameplay2'));
  }

  async dressing() {
    const leg = (await this.state()).SurgeryNumber === '1';
    const target = leg ? 'legColl' : 'HandCollider', shown = leg ? 'legBandage' : 'HandBandage';
    await this.until('the bandage', async () => (await this.tagged('bandageMove', 'Untagged')) && this.imageOn('bandageMove'));
    await this.attempt('the bandage', () => this.dragOnto('bandageMove', target, () => this.imageOn(shown)));
    this.step('bandage');
    await this.until('the clip to be unlocked', () => this.tagged('legClip', 'Untagged'));
    await this.attempt('the clip', () => this.dragOnto('legClip', target, () => this.active('Celebration')));
    this.step('clip');
    await this.until('the game-complete control to pop in', async () =>
      (await this.imageOn('GameCompleteButton')) && (await this.props('GameCompleteButton')).tweenScale !== 'on');
  }

  async play() {
    await this.consent();
    await this.menu();
    await this.selection();
    for (const [scene, play, next] of [['Gameplay1', 'checkup', 'NextGameplay1'], ['GamePlay2', 'wound', 'NextGameplay2'],
                                       ['GamePlay3', 'dressing', 'GameCompleteButton']]) {
      await this.waitForScene(scene);
      await this[play]();
      await this.attempt('leaving ' + scene, async () => {
        for (let i = 0; i < 20 && (await this.scene()).name === scene; i++) {
          await this.tapped(next);
          await this.game.page.waitForTimeout(500);
        }
        return (await this.scene()).name !== scene;
      });
    }
    await this.waitForScene('LevelSelection');
    return this.steps;
  }
}

async function playRound(game) { return new Round(game).play(); }

module.exports = { playRound };
