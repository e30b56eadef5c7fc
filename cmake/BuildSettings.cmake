# Settings supplied with the build, as cache variables (-DNAME=value at configure time), turned
# into one generated header, ZapnikBuildSettings.h. See the README, "Build settings".

# zapnik_setting(NAME default kind help): kind is TEXT, LINK (empty or an http/https URL) or
# BASE (empty or an https scheme and host only; http only for this machine).
function(zapnik_setting name default kind help)
  set(${name} "${default}" CACHE STRING "${help}")
  set(value "${${name}}")
  if(value MATCHES "\\)zapnik\"")
    message(FATAL_ERROR "${name} may not hold the text )zapnik\"")
  endif()
  if(kind STREQUAL "LINK" AND NOT value STREQUAL "" AND NOT value MATCHES "^https?://[^/?#:@]+")
    message(FATAL_ERROR "${name} must be empty or an http or https link")
  endif()
  # The banner fetches over HTTPS only; plain http only from this machine, for testing.
  if(kind STREQUAL "BASE" AND NOT value STREQUAL "" AND NOT value MATCHES "^https://[^/?#@]+$"
     AND NOT value MATCHES "^http://(127\\.0\\.0\\.1|localhost|\\[::1\\])(:[0-9]+)?$")
    message(FATAL_ERROR "${name} must be empty or an https scheme and host, like https://ads.example.com")
  endif()
endfunction()

zapnik_setting(ZAPNIK_SOCIAL_PRODUCT_KEY "" TEXT "Social-gaming product key (never logged or shown)")
zapnik_setting(ZAPNIK_SOCIAL_PRODUCT_SECRET "" TEXT "Social-gaming product secret (never logged or shown)")
mark_as_advanced(ZAPNIK_SOCIAL_PRODUCT_KEY ZAPNIK_SOCIAL_PRODUCT_SECRET)
zapnik_setting(ZAPNIK_AD_SERVER "" BASE "Banner ad server, scheme and host; empty: no ads fetched")
zapnik_setting(ZAPNIK_AD_NETWORK_DOMAIN "" TEXT "Ad network domain whose links stay in the banner")
zapnik_setting(ZAPNIK_RATE_STORE_LINK "https://www.example.com/zapnik/rate" LINK
               "Store page the rate prompt opens; empty: the prompt never asks")
zapnik_setting(ZAPNIK_STATUS_BAR_LINK "https://www.example.com/glimbo" LINK "Store page the status bar's banner opens")
set(affiliate "https://click.example.com/fs-bin/stat?id=0&offerid=0&type=3&subid=0&tmpid=0&RD_PARM1=")
zapnik_setting(ZAPNIK_MORE_GAMES_LINK_PLIX "${affiliate}https%253A%252F%252Fwww.example.com%252Fplix" LINK
               "More-games link of Plix")
zapnik_setting(ZAPNIK_MORE_GAMES_LINK_GX "${affiliate}https%253A%252F%252Fwww.example.com%252Fgx" LINK
               "More-games link of GX")
zapnik_setting(ZAPNIK_MORE_GAMES_LINK_HOPPLET "${affiliate}https%253A%252F%252Fwww.example.com%252Fhopplet" LINK
               "More-games link of Hopplet")
zapnik_setting(ZAPNIK_CREDITS_MAKER_NAME "Zapnik Games" TEXT "Credits: the maker's name")
zapnik_setting(ZAPNIK_CREDITS_MAKER_WEB "www.example.com" TEXT "Credits: the maker's web address")
zapnik_setting(ZAPNIK_CREDITS_SUPPORT_EMAIL "support@example.com" TEXT "Credits: the support e-mail address")
zapnik_setting(ZAPNIK_CREDITS_DEVELOPER_1 "The Zapnik developers" TEXT "Credits: first developer line")
zapnik_setting(ZAPNIK_CREDITS_DEVELOPER_2 "and their friends" TEXT "Credits: second developer line")
zapnik_setting(ZAPNIK_CREDITS_THANKS "Our beta testers" TEXT "Credits: the thanks line")
zapnik_setting(ZAPNIK_CREDITS_PERSON_1 "Everyone who played" TEXT "Credits: first person thanked")
zapnik_setting(ZAPNIK_CREDITS_PERSON_2 "and you" TEXT "Credits: second person thanked")

configure_file(${CMAKE_SOURCE_DIR}/platform/ZapnikBuildSettings.h.in
               ${CMAKE_BINARY_DIR}/generated/ZapnikBuildSettings.h @ONLY)
