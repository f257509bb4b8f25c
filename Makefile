# XingHeng: set-up, build, run and test on a Debian machine.
#   make run    installs what is missing, builds, starts the program
#   make test   installs what is missing, builds, runs every test
BUILD    ?= build
SANBUILD ?= build-sanitize
JOBS     ?= $(shell nproc)

# Debian packages the build, the tests and the window program need.
PACKAGES = g++ cmake make pkg-config libgtest-dev libbenchmark-dev \
           qt6-base-dev qt6-svg-dev qt6-translations-l10n libgl-dev \
           fonts-arphic-uming fonts-noto-cjk fonts-liberation \
           xvfb xauth libicu-dev icu-devtools tzdata nodejs xdotool imagemagick \
           clang libclang-rt-14-dev

SUDO = $(shell [ "$$(id -u)" = 0 ] || echo sudo)

.PHONY: deps configure build run test sanitize accuracy bench clean planet-dat fuzz

deps:
	@missing=""; for p in $(PACKAGES); do \
	  dpkg-query -W -f='$${Status}' $$p 2>/dev/null | grep -q 'install ok installed' || missing="$$missing $$p"; \
	done; \
	if [ -n "$$missing" ]; then \
	  echo "Installing:$$missing"; \
	  $(SUDO) apt-get update -qq && \
	  DEBIAN_FRONTEND=noninteractive $(SUDO) apt-get install -y -qq $$missing; \
	fi

$(BUILD)/CMakeCache.txt:
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo

configure: deps $(BUILD)/CMakeCache.txt

build: configure
	cmake --build $(BUILD) -j $(JOBS)

run: build
	@if [ -x $(BUILD)/app/xingheng ]; then cd data && exec ../$(BUILD)/app/xingheng; \
	else $(BUILD)/cli/xingheng-cli natal; fi

test: build
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS) -LE accuracy

sanitize: deps
	cmake -S . -B $(SANBUILD) -DCMAKE_BUILD_TYPE=Debug -DXH_SANITIZE=ON -DXH_BENCHMARKS=OFF
	cmake --build $(SANBUILD) -j $(JOBS)
	cd $(SANBUILD) && QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=0 \
	  ctest --output-on-failure -j $(JOBS) -LE accuracy

accuracy: build
	cd $(BUILD) && ctest --output-on-failure -L accuracy && cat tmp/accuracy.md

# Fits data/planet.dat again to reference positions made with npm packages
# (installed into tools/fit-planets/node_modules by the script).
planet-dat: build
	sh tools/fit-planets/run.sh planet-dat $(BUILD)

# Fuzzes the planet.dat reader for a bounded time (clang's libFuzzer).
FUZZ_TIME ?= 60
# The whole core library (no outside dependencies) with the target.
FUZZ_SRCS = tools/fuzz/planet_dat_fuzz.cpp $(wildcard core/*.cpp core/ephemeris/*.cpp)
fuzz: deps
	mkdir -p $(BUILD)/fuzz/corpus
	clang++ -std=c++20 -O1 -g -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=all \
	  -ffp-contract=off -fno-fast-math -I. $(FUZZ_SRCS) -o $(BUILD)/fuzz/planet_dat_fuzz
	cp data/planet.dat $(BUILD)/fuzz/corpus/
	$(BUILD)/fuzz/planet_dat_fuzz -max_total_time=$(FUZZ_TIME) -max_len=32768 $(BUILD)/fuzz/corpus

bench: build
	@for b in $(BUILD)/*/bench_*; do [ -x $$b ] && $$b; done

clean:
	rm -rf $(BUILD) $(SANBUILD)
