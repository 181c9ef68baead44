#!/usr/bin/env python3
"""Writes data/scenes/Splash.json, the first scene of the build.

The splash shows its background, the game's logo and its loading screen, and loads the main menu 3.65 s
of game time after it starts (SplashManager); the consent dialog, when it is due, freezes game time and so
holds the splash until it is answered. Beside the canvas stand the long-lived objects of the ad stack and
the analytics gate: each keeps itself alive across scene loads, and the copies that a later visit would
make destroy themselves.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from scene_kit import comp, img, main, obj  # noqa: E402
from screen_kit import backdrop, canvas, loading_screen  # noqa: E402

# The ad stack and the analytics gate, in the order they wake up.
LONG_LIVED = [{'name': 'AdsWrapper',
  'components': [{'type': 'AdsWrapper',
                  'fields': {'RespawnPreviousBanner': True, '_txtStatus': 'AdsStatus'}}],
  'children': [{'name': 'AdsStatus',
                'pos': [0, -330],
                'rect': {'size': [900, 40]},
                'text': {'text': '', 'color': [1, 1, 1], 'fontSize': 24}}]},
 {'name': 'My_AdsController', 'components': [{'type': 'My_AdsController'}]},
 {'name': 'AppOpenAdManager',
  'components': [{'type': 'AppOpenAdManager',
                  'fields': {'AppOpenID': ['doctor-game/app-open', 'sim-test/app-open'],
                             'TestAds': False,
                             'TestAdUnit': 'sim-test/app-open',
                             'firstRunOnly': True}}]},
 {'name': 'RewardedInterstitalManager',
  'components': [{'type': 'RewardedInterstitalManager',
                  'fields': {'TestAds': False,
                             'TestAdUnit': 'sim-test/rewarded-interstitial',
                             'RewardedInterstitialID': ['doctor-game/rewarded-interstitial',
                                                        'sim-test/rewarded-interstitial'],
                             '_txtStatus': 'RewardedStatus'}}],
  'children': [{'name': 'RewardedStatus',
                'pos': [0, -290],
                'rect': {'size': [900, 40]},
                'text': {'text': '', 'color': [1, 1, 1], 'fontSize': 24}}]},
 {'name': 'AppAnalytics', 'components': [{'type': 'AppAnalytics'}]},
 {'name': 'AdNetManager',
  'components': [{'type': 'AdNetManager',
                  'fields': {'interID': ['doctor-game/interstitial', 'sim-test/interstitial'],
                             'bannerID': ['doctor-game/banner', 'sim-test/banner'],
                             'BigBannerID': ['doctor-game/large-banner', 'sim-test/banner'],
                             'rewardedID': ['doctor-game/rewarded', 'sim-test/rewarded']}}]}]

# The consent dialog: its answers and the privacy-policy link.
CONSENT = {'name': 'Consent',
 'rect': {'size': [1280, 720], 'anchorMin': [0, 0], 'anchorMax': [1, 1]},
 'components': [{'type': 'ConsentScript',
                 'fields': {'PrivacyPolicy': 'privacy.html',  # the notice that comes with the game
                            'dialog': 'ConsentDialog'}}],
 'children': [{'name': 'ConsentDialog',
               'active': False,
               'rect': {'size': [1280, 720], 'anchorMin': [0, 0], 'anchorMax': [1, 1]},
               'image': {'color': [0, 0, 0, 0.6]},
               'children': [{'name': 'ConsentPanel',
                             'rect': {'size': [800, 480]},
                             'image': {'color': [1, 1, 1]},
                             'children': [{'name': 'ConsentTitle',
                                           'pos': [0, 170],
                                           'rect': {'size': [720, 60]},
                                           'text': {'text': 'Can we show you better ads?',
                                                    'color': [0.1, 0.2, 0.4],
                                                    'fontSize': 40}},
                                          {'name': 'ConsentMessage',
                                           'pos': [0, 70],
                                           'rect': {'size': [720, 120]},
                                           'text': {'text': 'We use ads to keep this game free. Say Yes to '
                                                            'let our ad partners use your data to show ads '
                                                            'that suit you, or No for ads that do not.',
                                                    'color': [0.2, 0.2, 0.2],
                                                    'fontSize': 24}},
                                          {'name': 'ConsentYes',
                                           'pos': [-250, -60],
                                           'rect': {'size': [200, 80], 'touch': 110},
                                           'image': {'color': [0.2, 0.65, 0.3]},
                                           'text': {'text': 'Yes', 'color': [1, 1, 1], 'fontSize': 32},
                                           'button': {'onClick': [{'call': 'ConsentScript.Yes',
                                                                   'object': 'Consent'}]}},
                                          {'name': 'ConsentNo',
                                           'pos': [0, -60],
                                           'rect': {'size': [200, 80], 'touch': 110},
                                           'image': {'color': [0.8, 0.35, 0.25]},
                                           'text': {'text': 'No', 'color': [1, 1, 1], 'fontSize': 32},
                                           'button': {'onClick': [{'call': 'ConsentScript.No',
                                                                   'object': 'Consent'}]}},
                                          {'name': 'ConsentDecline',
                                           'pos': [250, -60],
                                           'rect': {'size': [200, 80], 'touch': 110},
                                           'image': {'color': [0.5, 0.5, 0.55]},
                                           'text': {'text': 'Later', 'color': [1, 1, 1], 'fontSize': 32},
                                           'button': {'onClick': [{'call': 'ConsentScript.Decline',
                                                                   'object': 'Consent'}]}},
                                          {'name': 'ConsentPrivacy',
                                           'pos': [0, -170],
                                           'rect': {'size': [320, 56], 'touch': 110},
                                           'image': {'color': [1, 1, 1]},
                                           'text': {'text': 'Privacy policy',
                                                    'color': [0.15, 0.35, 0.8],
                                                    'fontSize': 26},
                                           'button': {'onClick': [{'call': 'ConsentScript.openPrivacyPolicy',
                                                                   'object': 'Consent'}]}}]}]}]}


def scene():
    root = canvas([
        backdrop("SplashBg", "Pelu_UI/0- Splash/bg"),
        obj("SplashLogo", pos=(0, 120), size=(620, 300), image=img("Pelu_UI/0- Splash/logo", raycast=False)),
        obj("Splash", components=[comp("SplashManager", loading="Loading")], children=[
            loading_screen("Loading", rate=0.3),
        ]),
        CONSENT,
    ])
    return LONG_LIVED[:5] + [root] + LONG_LIVED[5:]


if __name__ == "__main__":
    main("Splash", scene)
